#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Drives the built program in a real X server as a person would: types a target into the
# window, presses Enter, watches the title and the heart in the icon, clicks Go again,
# closes the window, and checks what was saved; then opens it again and starts from the
# saved entries. The clock is pinned to 14 March 2024 10:00:00 at start and runs on.
#
# Usage: e2e.sh PATH-TO-ORVANNE
set -euo pipefail

program=${1:?usage: e2e.sh PATH-TO-ORVANNE}
[ -x "$program" ] || { echo "FAIL: $program is not an executable" >&2; exit 1; }
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
xs_need Xvfb openbox xdotool wmctrl xprop xwininfo xdpyinfo import python3

START="2024-03-14 10:00:00"
IDLE_TITLE="Orvanne  "
DAY=15.03.2024
TIME=12:30
# From 10:00 on 14 March to 12:30 on 15 March: a day and two and a half hours.
MINUTES_AT_START=1590
# The window's button, in the window's own coordinates: left 8, top 48, 81 by 33 pixels.
GO_X=48
GO_Y=64

step() { echo "--- $*"; }

title() { xdotool getwindowname "$XS_WINDOW"; }

icon() { xprop -id "$XS_WINDOW" -notype -f _NET_WM_ICON 32c _NET_WM_ICON; }

# Waits until the title is one of the given texts; fails with what it saw instead.
expect_title() {
  local seconds=$1 seen='' wanted deadline
  shift
  deadline=$((SECONDS + seconds))
  while :; do
    seen=$(title 2>/dev/null || true)
    for wanted in "$@"; do
      [ "$seen" = "$wanted" ] && return 0
    done
    [ $SECONDS -lt $deadline ] || break
    sleep 0.2
  done
  printf -v wanted '"%s" ' "$@"
  xs_fail "title \"$seen\" after ${seconds} s, expected one of: $wanted"
}

# The running titles that are right for a countdown started between two moments, given in
# seconds since the program started under the pinned clock: a minute may pass meanwhile.
running_titles() {
  local from=$1 to=$2 m
  for ((m = from / 60; m <= to / 60; m++)); do
    echo "Orvanne   -->  ($((MINUTES_AT_START - m)) min)"
  done
}

# Waits (as long as a hang takes, or as many seconds as given) for the icon to differ from
# the given one; prints the new one.
next_icon() {
  local before=$1 now deadline=$((SECONDS + ${2:-$XS_PATIENCE}))
  while :; do
    now=$(icon) || xs_fail "could not read the window icon"
    [ "$now" != "$before" ] && { echo "$now"; return 0; }
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.5
  done
}

# True when the window shows a pixel of pure red, the text colour of an entry that failed its
# check (colours::kRed).
shows_red() {
  import -window "$XS_WINDOW" -depth 8 rgb:- 2>/dev/null | python3 -c '
import sys
pixels = sys.stdin.buffer.read()
sys.exit(0 if any(pixels[i:i + 3] == b"\xff\x00\x00" for i in range(0, len(pixels), 3)) else 1)'
}

# True when the icon has an opaque pixel of the given colour (0xRRGGBB).
icon_has() { grep -qw -e "$((0xff000000 | $2))" <<<"$1"; }

activate() {
  xdotool windowactivate --sync "$XS_WINDOW" >/dev/null 2>&1 ||
    xdotool windowfocus --sync "$XS_WINDOW" ||
    xs_fail "could not give the window the keyboard focus"
}

close_and_wait() {
  xs_close "$XS_WINDOW" "$XS_PROGRAM_PID"
  [ "$XS_STATUS" -eq 0 ] || xs_fail "the program ended with status $XS_STATUS after its window was closed"
}

xs_start_x

step "first run: the window opens idle"
xs_start_program "$program" de_DE.UTF-8 "$START"
started=$SECONDS
xs_find_window
expect_title "$XS_PATIENCE" "$IDLE_TITLE"

step "the window is fixed in size and offers minimize and close but no maximize"
geometry=$(xdotool getwindowgeometry "$XS_WINDOW")
grep -q "Geometry: 218x103" <<<"$geometry" || xs_fail "the window is not 218x103: $geometry"
actions=$(xprop -id "$XS_WINDOW" _NET_WM_ALLOWED_ACTIONS)
for action in CLOSE MINIMIZE; do
  grep -q "_NET_WM_ACTION_$action\b" <<<"$actions" || xs_fail "the window manager offers no $action: $actions"
done
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
  ! grep -q "_NET_WM_ACTION_$action\b" <<<"$actions" || xs_fail "the window manager offers $action: $actions"
done

step "the framed window sits in the middle of the work area"
# Twice the distance between the centre of the window with openbox's frame round it and the
# centre of the work area, across and down ("dx dy"), or nothing while the frame is unknown.
frame_off_centre() {
  local area extents client ax ay aw ah left right top bottom x y w h
  area=$(xprop -root -notype _NET_WORKAREA | sed -n 's/^[^=]*= *//p' | tr -d ,)
  extents=$(xprop -id "$XS_WINDOW" -notype _NET_FRAME_EXTENTS | sed -n 's/^[^=]*= *//p' | tr -d ,)
  client=$(xwininfo -id "$XS_WINDOW" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}')
  [ -n "$area" ] && [ -n "$extents" ] || return 0
  read -r ax ay aw ah _ <<<"$area"
  read -r left right top bottom <<<"$extents"
  read -r x y w h <<<"$client"
  echo "$((2 * (x - left) + w + left + right - 2 * ax - aw)) $((2 * (y - top) + h + top + bottom - 2 * ay - ah))"
}
# Placed again once shown framed: within a pixel of the middle either way.
centred() {
  local dx dy
  read -r dx dy < <(frame_off_centre)
  [ -n "$dx" ] && [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}
xs_until "$XS_PATIENCE" centred ||
  xs_fail "the framed window is not in the middle of the work area: twice its centre's distance is $(frame_off_centre)"
echo "twice the distance of the frame's centre from the work area's: $(frame_off_centre)"

step "type the target $DAY $TIME"
activate
# The date field has the focus when the window opens; Tab leaves it for the time field.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 "$DAY"
xdotool key Tab
xdotool key --clearmodifiers ctrl+a

step "an invalid time keeps the focus: a click on Go does not start"
xdotool type --delay 40 25:00
! shows_red || xs_fail "the window shows red before the time was checked"
xdotool mousemove --window "$XS_WINDOW" "$GO_X" "$GO_Y" click 1
# The click's check paints the time red; a start would have changed the title before that
# paint, in the same pass of the program's event loop.
xs_until "$XS_PATIENCE" shows_red || xs_fail "the time 25:00 did not turn red on a click on Go"
[ "$(title)" = "$IDLE_TITLE" ] || xs_fail "a click on Go with the time 25:00 started: \"$(title)\""

step "correct the time and press Enter"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 "$TIME"
# A start leaves the icon as it is; the heart first changes a step's ticks after it
# (Countdown::kClockTicksPerHeartStep).
first=$(icon) || xs_fail "could not read the window icon"
from=$((SECONDS - started))
xdotool key Return
mapfile -t wanted < <(running_titles "$from" $((SECONDS - started + XS_PATIENCE)))
expect_title "$XS_PATIENCE" "${wanted[@]}"
echo "title: $(title)"

step "the heart in the icon beats while the countdown runs"
second=$(next_icon "$first") || xs_fail "the window icon did not change after the start"
icon_has "$second" 0x00FFFF || xs_fail "the first heart of the animation is not the cyan one"
third=$(next_icon "$second") || xs_fail "the window icon changed once, then not again"
icon_has "$third" 0xFF00FF || xs_fail "the second heart of the animation is not the magenta one"
mapfile -t wanted < <(running_titles "$from" $((SECONDS - started + XS_PATIENCE)))
expect_title "$XS_PATIENCE" "${wanted[@]}"

step "click Go again: the countdown stops"
xdotool mousemove --window "$XS_WINDOW" "$GO_X" "$GO_Y" click 1
expect_title "$XS_PATIENCE" "$IDLE_TITLE"
stopped=$(icon) || xs_fail "could not read the window icon"
if ! icon_has "$stopped" 0xFF0000 || ! icon_has "$stopped" 0x808080 ||
  icon_has "$stopped" 0xFF00FF || icon_has "$stopped" 0x00FFFF; then
  xs_fail "after the stop the icon is not the red heart with its grey shadow"
fi
# Stopped, the heart stays: no change for longer than one step of the animation.
if next_icon "$stopped" 4 >/dev/null; then
  xs_fail "the window icon still changes after the stop"
fi

step "close the window: the entries are saved"
close_and_wait
ini="$XS_TMP/config/orvanne/Orvanne.ini"
xs_expect_settings "$ini" "after closing" "[General]" "Day=$DAY" "Time=$TIME"

step "second run: the saved entries come back and start the same countdown"
xs_start_program "$program" de_DE.UTF-8 "$START"
started=$SECONDS
xs_find_window
expect_title "$XS_PATIENCE" "$IDLE_TITLE"
activate
from=$((SECONDS - started))
xdotool key Return
mapfile -t wanted < <(running_titles "$from" $((SECONDS - started + XS_PATIENCE)))
expect_title "$XS_PATIENCE" "${wanted[@]}"
close_and_wait

echo "PASS"
