#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The program on a Wayland compositor, weston, drawn into a virtual X server so that its key
# bindings can be pressed with xdotool. weston also runs XWayland, so both ways to a window
# are there at once, as on a Wayland desktop:
#  - by default the program takes X11 through XWayland;
#  - forced onto native Wayland (QT_QPA_PLATFORM=wayland) it takes weston's own surfaces;
#  - when the X display never answers, it takes them by default too.
# Either way weston's Super+Shift+M maximizes the window and restores it; the program lives
# on, the form stays whole in the middle of the larger window (the same pixels, centred) and
# closing it saves the entries.
#
# Usage: wayland.sh PATH-TO-ORVANNE
set -euo pipefail

program=${1:?usage: wayland.sh PATH-TO-ORVANNE}
[ -x "$program" ] || { echo "FAIL: $program is not an executable" >&2; exit 1; }
# X servers pick display numbers by lock files in /tmp and sockets in the abstract namespace;
# XWayland, started by weston, takes the first one free. A server of another test in a
# network namespace of its own leaves a socket this one cannot see, so where it can the script
# runs in a network namespace of its own too: its abstract sockets are then its own, and the
# lock files in the shared /tmp still keep the numbers apart. (/tmp itself stays: the program
# and this script may live there.)
if [ -z "${ORVANNE_WAYLAND_ALONE:-}" ] && unshare --net true 2>/dev/null; then
  exec env ORVANNE_WAYLAND_ALONE=1 unshare --net bash "$0" "$@"
fi
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
for tool in Xvfb xdpyinfo weston Xwayland xdotool import python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (bash scripts/deps.sh test)"; exit 77; }
done

step() { echo "--- $*"; }
runtime=$XS_TMP/runtime
mkdir -p "$runtime" && chmod 700 "$runtime"

# Xvfb alone: weston is the window manager here. Its display number is picked here, not by
# Xvfb: a server in another mount namespace (another test's) leaves no lock file to see,
# only its socket in the abstract namespace, which Xlib tries first.
number=
for candidate in $(shuf -i 100-999 -n 40); do
  [ ! -e "/tmp/.X$candidate-lock" ] && ! grep -q "@/tmp/.X11-unix/X$candidate\$" /proc/net/unix &&
    ! grep -q "@/tmp/.X11-unix/X$candidate " /proc/net/unix || continue
  number=$candidate
  break
done
[ -n "$number" ] || xs_fail "no free X display number"
outer=":$number"
Xvfb "$outer" -screen 0 1024x768x24 -nolisten tcp -noreset >"$XS_TMP/xvfb.log" 2>&1 &
XS_PIDS+=($!)
xs_until "$XS_PATIENCE" env DISPLAY="$outer" xdpyinfo || { cat "$XS_TMP/xvfb.log" >&2; xs_fail "Xvfb on $outer does not answer"; }

DISPLAY=$outer XDG_RUNTIME_DIR=$runtime weston --no-config --backend=x11-backend.so --use-pixman \
  --width=900 --height=600 --socket=orvanne-wl --xwayland >"$XS_TMP/weston.log" 2>&1 &
weston_pid=$!
XS_PIDS+=($!)
xs_until "$XS_PATIENCE" grep -q 'xserver listening on display' "$XS_TMP/weston.log" ||
  { cat "$XS_TMP/weston.log" >&2; xs_fail "weston did not start with XWayland"; }
xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$XS_TMP/weston.log" | head -n 1)
export DISPLAY=$xwayland
xs_until "$XS_PATIENCE" env DISPLAY="$outer" xdotool search --class '^Weston Compositor$' ||
  { cat "$XS_TMP/weston.log" >&2; xs_fail "weston's window does not show on $outer"; }
weston_window=$(DISPLAY=$outer xdotool search --class '^Weston Compositor$' | head -n 1)
FORM_AT=

# What the screen shows of the form: "none", or the place of its background colour
# (x y width height) and a digest of each row of the right half of the form above the clock
# label (captions and result boxes), "-" for a row off the screen, where a form of 218x103
# centred in the window has them: a form left at the top left of a larger window shows other
# rows there. The window is where its background colour is, unless FORM_AT gives its place
# as "x y width height": weston's X11 window manager maximizes a window without moving it, so
# part of it may lie off the screen.
form() {
  DISPLAY=$outer import -window root -depth 8 ppm:- 2>/dev/null | FORM_AT=${FORM_AT:-} python3 -c '
import hashlib, os, sys
data = sys.stdin.buffer.read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace(): at += 1
    end = at
    while not data[end:end + 1].isspace(): end += 1
    fields.append(data[at:end]); at = end
at += 1
width, height = int(fields[1]), int(fields[2])
pixels = data[at:]
background = bytes((255, 192, 128))
xs, ys = [], []
for y in range(height):
    row = pixels[3 * width * y:3 * width * (y + 1)]
    x = row.find(background)
    while x >= 0 and x % 3: x = row.find(background, x + 1)
    if x >= 0:
        ys.append(y); xs.append(x // 3)
        last = row.rfind(background)
        while last % 3: last = row.rfind(background, 0, last)
        xs.append(last // 3)
if not ys:
    print("none"); sys.exit()
left, top = min(xs), min(ys)
shown_width, shown_height = max(xs) - left + 1, max(ys) - top + 1
window = [int(v) for v in os.environ["FORM_AT"].split()] or [left, top, shown_width, shown_height]
form_left = window[0] + max(0, window[2] - 218) // 2
form_top = window[1] + max(0, window[3] - 103) // 2
rows = []
for y in range(form_top, form_top + 80):
    if 0 <= y < height and 0 <= form_left + 110 and form_left + 218 <= width:
        rows.append(hashlib.sha1(pixels[3 * (width * y + form_left + 110):3 * (width * y + form_left + 218)]).hexdigest()[:6])
    else:
        rows.append("-")
print(left, top, shown_width, shown_height, ",".join(rows))'
}

# same_rows A B: true when two answers of form show the same rows wherever both show a row,
# and at least twenty of them.
same_rows() {
  python3 -c '
import sys
a, b = (line.split()[4].split(",") for line in sys.argv[1:3])
both = [(x, y) for x, y in zip(a, b) if x != "-" and y != "-"]
sys.exit(0 if len(both) >= 20 and all(x == y for x, y in both) else 1)' "$1" "$2"
}

form_size() { form | awk '{print $3 "x" $4}'; }

# Presses Super+Shift+M in weston, on whatever window has its focus: the program's.
maximize_key() {
  DISPLAY=$outer xdotool windowfocus "$weston_window" 2>/dev/null || true
  DISPLAY=$outer xdotool key super+shift+m
}

# restore NAME NORMAL-FORM: a second Super+Shift+M gives the window its size back.
restore() {
  local name=$1 normal=$2
  maximize_key
  xs_until "$XS_PATIENCE" eval '! xs_alive $XS_PROGRAM_PID || [ "$(form_size)" = "$(cut -d" " -f3,4 <<<"$normal" | tr " " x)" ]' ||
    xs_fail "$name: a second Super+Shift+M did not give the window its size back: $(form)"
  xs_alive "$XS_PROGRAM_PID" || xs_fail "$name: the program ended when weston restored its window"
  echo "restored: $(form | cut -d" " -f1-4)"
}

# run_case NAME EXPECT-X11(yes/no) [VAR=value ...]
run_case() {
  local name=$1 x11=$2 normal large status x11_window
  shift 2
  step "$name"
  rm -rf "$XS_TMP/config"
  xs_start_program "$program" en_US.UTF-8 "2024-03-14 10:00:00" \
    DISPLAY="$xwayland" WAYLAND_DISPLAY=orvanne-wl XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$runtime" \
    QT_QPA_PLATFORM= ORVANNE_TRACE_CLOCK=1 "$@"
  xs_until "$XS_PATIENCE" eval '[ "$(form)" != none ]' ||
    { tail -n 5 "$XS_TMP/weston.log" >&2; xs_fail "$name: the window did not show"; }
  # Up and counting once the clock label has its first text; then the form as drawn after
  # that (the first frames on the screen may still be the window's first paint).
  xs_until "$XS_PATIENCE" grep -q '^clock-trace ' "$XS_TMP/program.log" ||
    xs_fail "$name: the clock label never showed a time"
  xs_until "$XS_PATIENCE" eval 'a=$(form); sleep 1; [ "$a" = "$(form)" ]' || true
  normal=$(form)
  echo "shown: $(cut -d" " -f1-4 <<<"$normal")"
  if [ "$x11" = yes ]; then
    x11_window=$(DISPLAY=$xwayland xdotool search --onlyvisible --name '^Orvanne' | head -n 1) ||
      xs_fail "$name: no X11 window on XWayland's display"
  else
    ! DISPLAY=$xwayland xdotool search --onlyvisible --name '^Orvanne' >/dev/null 2>&1 ||
      xs_fail "$name: the window went to XWayland"
  fi

  maximize_key
  xs_until "$XS_PATIENCE" eval '! xs_alive $XS_PROGRAM_PID || [ "$(form_size)" != "$(cut -d" " -f3,4 <<<"$normal" | tr " " x)" ]' ||
    xs_fail "$name: Super+Shift+M changed nothing on the screen"
  xs_alive "$XS_PROGRAM_PID" || xs_fail "$name: the program ended when weston maximized its window"
  if [ "$x11" = yes ]; then
    # XWayland's screen is weston's: the window's place there is its place on the screen.
    FORM_AT=$(DISPLAY=$xwayland xwininfo -id "$x11_window" | awk '/Absolute upper-left X/ {x=$NF}
      /Absolute upper-left Y/ {y=$NF} /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}')
    echo "the X11 window: $FORM_AT"
  fi
  # A screenshot may catch a frame half drawn: the same pixels must come, not at once.
  xs_until "$XS_PATIENCE" eval 'same_rows "$(form)" "$normal"' ||
    xs_fail "$name: the captions and result boxes are not as they were in the middle of the maximized window: $(cut -d" " -f1-4 <<<"$normal"), now $(form | cut -d" " -f1-4)"
  large=$(form)
  echo "maximized: $(cut -d" " -f1-4 <<<"$large")"
  [ "$(cut -d' ' -f3 <<<"$large")" -gt 218 ] || xs_fail "$name: the window is no longer maximized: $large"

  if [ "$x11" = yes ]; then
    # weston's X11 window manager maximizes with the key but does not restore with it.
    echo "(weston restores no X11 window with Super+Shift+M: not pressed again)"
  else
    restore "$name" "$normal"
  fi

  FORM_AT=
  kill -TERM "$XS_PROGRAM_PID"
  status=0
  wait "$XS_PROGRAM_PID" || status=$?
  xs_forget "$XS_PROGRAM_PID"
  [ "$status" -eq 0 ] || xs_fail "$name: the program ended with status $status"
  xs_expect_settings "$XS_TMP/config/orvanne/Orvanne.ini" "$name: after closing" "Time=00:00"
}

run_case "by default: X11 through XWayland" yes
run_case "forced: native Wayland" no QT_QPA_PLATFORM=wayland
# An X display that takes the connection and never answers: by default the program falls
# back to Wayland, as it does when the X display refuses.
xs_silent_display
run_case "by default, with an X display that never answers: native Wayland" no DISPLAY="$XS_SILENT"
grep -q "^orvanne: the X display $XS_SILENT did not answer .*: opening on wayland\$" "$XS_TMP/program.log" ||
  xs_fail "the fall-back to Wayland was not said on standard error"

# Last, as it takes weston with it: the compositor dies under a native window after the user
# entered a target and pressed Enter. What was entered is in the file all the same.
step "forced: native Wayland, the compositor killed after Go"
rm -rf "$XS_TMP/config"
ini="$XS_TMP/config/orvanne/Orvanne.ini"
xs_start_program "$program" en_US.UTF-8 "2024-03-14 10:00:00" \
  WAYLAND_DISPLAY=orvanne-wl XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=wayland ORVANNE_TRACE_CLOCK=1
xs_until "$XS_PATIENCE" eval '[ "$(form)" != none ]' || xs_fail "the native window did not show"
xs_until "$XS_PATIENCE" grep -q '^clock-trace ' "$XS_TMP/program.log" ||
  xs_fail "the clock label never showed a time"
DISPLAY=$outer xdotool windowfocus "$weston_window" 2>/dev/null || true
DISPLAY=$outer xdotool key --clearmodifiers ctrl+a
DISPLAY=$outer xdotool type --delay 40 12/24/2026
DISPLAY=$outer xdotool key Tab
DISPLAY=$outer xdotool key --clearmodifiers ctrl+a
DISPLAY=$outer xdotool type --delay 40 18:30
DISPLAY=$outer xdotool key Return
xs_until "$XS_PATIENCE" grep -q '^Time=18:30' "$ini" ||
  xs_fail "Go did not save the entries: $(cat "$ini" 2>/dev/null)"
kill -9 "$weston_pid"
xs_wait_exit "$XS_PROGRAM_PID" "$XS_PATIENCE" || xs_fail "the program runs on without its compositor"
wait "$XS_PROGRAM_PID" || true
xs_forget "$XS_PROGRAM_PID"
xs_expect_settings "$ini" "after the compositor died" "Day=12/24/2026" "Time=18:30"
echo "PASS"
