#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The display goes away under the real program: the X server dies, another client kills the
# program's connection (xdotool windowkill, as xkill does), or another client destroys its
# window (xdotool windowclose). What the user entered (a field left, Go or STOP pressed) must
# be in the settings file afterwards, every other line of the file as it was; a destroyed
# window ends the program as closing it does. A STOP that changes no entry writes nothing.
# A DestroyNotify that another client merely sends (SendEvent) while the window lives on
# ends nothing.
#
# Usage: display-loss.sh PATH-TO-ORVANNE
set -euo pipefail

program=${1:?usage: display-loss.sh PATH-TO-ORVANNE}
[ -x "$program" ] || { echo "FAIL: $program is not an executable" >&2; exit 1; }
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
xs_need Xvfb openbox xdotool wmctrl xdpyinfo
xs_need_xlib

# Sends a DestroyNotify for the window with SendEvent, as any client may, while the window
# stays. With no event mask it goes to the client that made the window alone: a window
# manager that got it too would let the window go.
forge_destroy_notify() {
  "$XS_PYTHON" - "$1" <<'PY'
import sys
from Xlib import display
from Xlib.protocol import event

connection = display.Display()
window = connection.create_resource_object("window", int(sys.argv[1]))
window.send_event(event.DestroyNotify(window=window, event=window), event_mask=0)
connection.sync()
PY
}

START="2024-03-14 10:00:00"
ini="$XS_TMP/config/orvanne/Orvanne.ini"

# How each loss comes, and the exit status it leaves: a lost connection ends the program
# through Qt with 1, a destroyed window through the close handler with 0.
cases=(
  "server 1"
  "windowkill 1"
  "windowclose 0"
)
for row in "${cases[@]}"; do
  read -r how expected <<<"$row"
  echo "--- $how"
  first=${#XS_PIDS[@]}
  xs_start_x
  xvfb=${XS_PIDS[first]}
  rm -rf "$XS_TMP/config"
  mkdir -p "$(dirname "$ini")"
  printf '[Other]\nx=1\n[General]\nDay=01.01.2025\nTime=07:00\n' >"$ini"
  xs_start_program "$program" de_DE.UTF-8 "$START"
  xs_find_window
  xs_start_countdown 24.12.2026 18:30
  xs_expect_settings "$ini" "after Go" "Day=24.12.2026" "Time=18:30"
  if [ "$how" = windowkill ]; then
    # STOP with the same entries: the file is already right and is not written again.
    inode=$(stat -c %i "$ini")
    xdotool key Return
    xs_until "$XS_PATIENCE" eval '[[ $(xdotool getwindowname "$XS_WINDOW") == "Orvanne  " ]]' ||
      xs_fail "STOP did not stop the countdown"
    [ "$(stat -c %i "$ini")" = "$inode" ] || xs_fail "STOP rewrote a file that already held the entries"
  fi
  if [ "$how" = windowclose ]; then
    forge_destroy_notify "$XS_WINDOW" || xs_fail "could not send the DestroyNotify"
    # Enter, sent after it, stops the countdown only in a program that read the forged event
    # and kept its window.
    xdotool key Return
    xs_until "$XS_PATIENCE" eval '! xs_alive $XS_PROGRAM_PID || [[ $(xdotool getwindowname "$XS_WINDOW") == "Orvanne  " ]]' ||
      xs_fail "STOP did not stop the countdown after the forged DestroyNotify"
    xs_alive "$XS_PROGRAM_PID" || xs_fail "a DestroyNotify sent by another client ended the program"
    xdotool getwindowname "$XS_WINDOW" >/dev/null 2>&1 || xs_fail "the window is gone after the forged DestroyNotify"
  fi
  case $how in
    server) kill -9 "$xvfb" ;;
    windowkill) xdotool windowkill "$XS_WINDOW" ;;
    windowclose) xdotool windowclose "$XS_WINDOW" ;;
  esac
  xs_wait_exit "$XS_PROGRAM_PID" "$XS_PATIENCE" ||
    xs_fail "the program still runs $XS_PATIENCE s after the $how"
  status=0
  wait "$XS_PROGRAM_PID" || status=$?
  xs_forget "$XS_PROGRAM_PID"
  [ "$status" -eq "$expected" ] || xs_fail "after the $how the program ended with status $status, not $expected"
  xs_expect_settings "$ini" "after the $how" "[Other]" "x=1" "[General]" "Day=24.12.2026" "Time=18:30"
  [ "$(grep -c . "$ini")" -eq 5 ] || { cat "$ini" >&2; xs_fail "the file holds other lines than before"; }
done
echo "PASS"
