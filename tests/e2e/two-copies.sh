#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Two copies of the program on one settings file. The user of copy A changes the time and
# leaves the field, which saves it; in copy B, untouched since it opened, Go, STOP and the
# close must leave A's entry in the file. A user's change in B is saved over it, as the later
# save.
#
# Usage: two-copies.sh PATH-TO-ORVANNE
set -euo pipefail

program=${1:?usage: two-copies.sh PATH-TO-ORVANNE}
[ -x "$program" ] || { echo "FAIL: $program is not an executable" >&2; exit 1; }
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
xs_need Xvfb openbox xdotool wmctrl xdpyinfo

START="2024-03-14 10:00:00"
ini="$XS_TMP/config/orvanne/Orvanne.ini"

# Starts one copy; sets COPY_PID and COPY_WINDOW to its process and window. Each copy keeps
# its own log.
start_copy() {
  local name=$1 id='' deadline=$((SECONDS + XS_PATIENCE))
  XS_LOG="$XS_TMP/$name.log" xs_start_program "$program" de_DE.UTF-8 "$START" NO_AT_BRIDGE=1
  while [ -z "$id" ]; do
    xs_alive "$XS_PROGRAM_PID" || { cat "$XS_TMP/$name.log" >&2; xs_fail "copy $name ended before its window showed"; }
    id=$(xdotool search --all --onlyvisible --pid "$XS_PROGRAM_PID" --name '^Orvanne' 2>/dev/null | head -n 1 || true)
    [ $SECONDS -lt $deadline ] || xs_fail "no window of copy $name within $XS_PATIENCE s"
    [ -n "$id" ] || sleep 0.2
  done
  COPY_PID=$XS_PROGRAM_PID
  COPY_WINDOW=$id
}

activate() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1"; }

title_is() { [[ $(xdotool getwindowname "$1") == "$2" ]]; }

# Presses Enter in the window and waits until its title starts with the given text: the
# button's click, and with it the save, is over then.
press_enter() {
  activate "$1"
  xdotool key Return
  xs_until "$XS_PATIENCE" eval "[[ \$(xdotool getwindowname $1) == \"$2\"* ]]" ||
    xs_fail "Enter did not lead to the title \"$2\": \"$(xdotool getwindowname "$1")\""
}

close_copy() {
  xs_close "$2" "$1"
  [ "$XS_STATUS" -eq 0 ] || xs_fail "a copy ended with status $XS_STATUS after its close"
}

xs_start_x

# Both open before there is any file, so both start from the texts a window starts with.
start_copy a
a_pid=$COPY_PID a_window=$COPY_WINDOW
start_copy b
b_pid=$COPY_PID b_window=$COPY_WINDOW

echo "--- A: 18:30 typed into the time field, which is then left"
activate "$a_window"
xdotool key Tab
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "18:30"
xdotool key Tab
xs_until "$XS_PATIENCE" grep -qx 'Time=18:30' "$ini" ||
  xs_fail "leaving the time field did not save 18:30"
xs_expect_settings "$ini" "after A's entry" "[General]" "Day=14.03.2024" "Time=18:30"

echo "--- B, untouched: Go, STOP, closing"
press_enter "$b_window" "Orvanne   -->  ("
xs_expect_settings "$ini" "after Go in the untouched copy" "Time=18:30"
press_enter "$b_window" "Orvanne  "
xs_expect_settings "$ini" "after STOP in the untouched copy" "Time=18:30"
close_copy "$b_pid" "$b_window"
xs_expect_settings "$ini" "after closing the untouched copy" "Day=14.03.2024" "Time=18:30"

echo "--- a third copy changes the time: the later save wins, A's close leaves it"
start_copy c
c_pid=$COPY_PID c_window=$COPY_WINDOW
activate "$c_window"
xdotool key Tab
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "07:45"
press_enter "$c_window" "Orvanne   -->  ("
xs_expect_settings "$ini" "after the third copy's Go" "Time=07:45"
close_copy "$c_pid" "$c_window"
close_copy "$a_pid" "$a_window"
xs_expect_settings "$ini" "after closing A, untouched since its save" "Day=14.03.2024" "Time=07:45"
[ "$(grep -c '' "$ini")" -eq 3 ] || { cat "$ini" >&2; xs_fail "the file holds other lines than its three"; }
echo "PASS"
