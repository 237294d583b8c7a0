#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Ends the real program with SIGTERM (a logout or a service manager), SIGINT (Ctrl+C in
# its terminal) and SIGHUP (the terminal gone) while the user has typed a target, once
# idle and once with a countdown running, and checks that each ending saved what was
# typed, exactly as closing the window does, and ended the program with status 0.
#
# Usage: signals.sh PATH-TO-ORVANNE
set -euo pipefail

program=${1:?usage: signals.sh PATH-TO-ORVANNE}
[ -x "$program" ] || { echo "FAIL: $program is not an executable" >&2; exit 1; }
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
xs_need Xvfb openbox xdotool wmctrl xdpyinfo

START="2024-03-14 10:00:00"
ini="$XS_TMP/config/orvanne/Orvanne.ini"

activate() {
  xdotool windowactivate --sync "$XS_WINDOW" >/dev/null 2>&1 ||
    xdotool windowfocus --sync "$XS_WINDOW" ||
    xs_fail "could not give the window the keyboard focus"
}

# Replaces the text of the focused field by typing, as a person does.
type_into_field() {
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$1"
}

# Waits until the title starts with the given text.
wait_title() {
  local prefix=$1 deadline=$((SECONDS + XS_PATIENCE)) seen=
  while :; do
    seen=$(xdotool getwindowname "$XS_WINDOW" 2>/dev/null || true)
    [[ $seen == "$prefix"* ]] && return 0
    [ $SECONDS -lt $deadline ] || xs_fail "title \"$seen\", expected it to start with \"$prefix\""
    sleep 0.2
  done
}

xs_start_x

# The signal, the state when it comes, what is typed into the two fields, and what the file
# must then hold: leaving the date field by Tab writes it in its normal form, Enter checks
# the time field first, and a field the focus is still in is saved as typed.
cases=(
  "TERM idle 24.12.2031 18:45 24.12.2031 18:45"
  "INT running 15.03.2024 12:30 15.03.2024 12:30"
  "HUP idle 1.2.2033 7:05 01.02.2033 7:05"
  "TERM running 16.03.2024 0:15 16.03.2024 00:15"
)
for row in "${cases[@]}"; do
  read -r signal state day time saved_day saved_time <<<"$row"
  echo "--- SIG$signal while $state, after typing $day and $time"
  rm -rf "$XS_TMP/config"
  xs_start_program "$program" de_DE.UTF-8 "$START"
  xs_find_window
  wait_title "Orvanne"
  activate
  type_into_field "$day"
  xdotool key Tab
  type_into_field "$time"
  if [ "$state" = running ]; then
    xdotool key Return
    wait_title "Orvanne   -->  ("
  fi
  kill -s "$signal" "$XS_PROGRAM_PID"
  xs_wait_exit "$XS_PROGRAM_PID" "$XS_PATIENCE" ||
    xs_fail "the program did not end within $XS_PATIENCE s of SIG$signal"
  status=0
  wait "$XS_PROGRAM_PID" || status=$?
  xs_forget "$XS_PROGRAM_PID"
  [ "$status" -eq 0 ] || xs_fail "SIG$signal ended the program with status $status, not by closing its window"
  xs_expect_settings "$ini" "after SIG$signal" "[General]" "Day=$saved_day" "Time=$saved_time"
done
echo "PASS"
