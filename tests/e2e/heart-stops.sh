#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The program, stopped at any moment, never stops the rest of the desktop. With a countdown
# running, the real program is stopped (SIGSTOP, as a debugger or job control stops it) again
# and again at the steps of the heart in its window icon, the busiest moments it has: first
# in bursts of stops at random moments through each step's work, then after each of its
# writes to the X server (strace injects the SIGSTOP). Each time, another client of the same
# display must get an answer from the X server within a second. A program that grabbed the
# server for its work would freeze every other client for as long as it stays stopped.
#
# Usage: heart-stops.sh PATH-TO-ORVANNE [BURST-STEPS [STOPS-AFTER-TICK [WRITE-STEPS]]]
set -euo pipefail

program=${1:?usage: heart-stops.sh PATH-TO-ORVANNE [BURST-STEPS [STOPS-AFTER-TICK [WRITE-STEPS]]]}
burst_steps=${2:-25}
stops_after_tick=${3:-60}
write_steps=${4:-10}
[ -x "$program" ] || { echo "FAIL: $program is not an executable" >&2; exit 1; }
here=$(dirname "$0")
# shellcheck source=xsession.sh
source "$here/xsession.sh"
xs_need Xvfb openbox xdotool wmctrl xdpyinfo strace
xs_need_xlib

heart_step=$(sed -n 's/.*kClockTicksPerHeartStep = \([0-9]*\);.*/\1/p' "$here/../../src/countdown/Countdown.h")
[ -n "$heart_step" ] || xs_fail "no kClockTicksPerHeartStep in src/countdown/Countdown.h"

xs_start_x
# The program's output goes into a pipe, so that the line of each clock tick reaches the
# stopper the moment it is written. The pipe is held open here for reading from the start.
mkfifo "$XS_TMP/program.log"
exec 7<>"$XS_TMP/program.log"
xs_start_program "$program" de_DE.UTF-8 "2024-03-14 10:00:00" ORVANNE_TRACE_CLOCK=1
xs_find_window
xs_start_countdown 24.12.2026 18:30

if [ "$burst_steps" -gt 0 ]; then
  echo "--- $burst_steps heart steps, a burst of stops through each"
  "$XS_PYTHON" "$here/heart_stops.py" bursts "$XS_PROGRAM_PID" "$XS_WINDOW" 7 \
    "$heart_step" "$burst_steps" "$stops_after_tick" || xs_fail "the display did not stay free for others"
fi

if [ "$write_steps" -gt 0 ]; then
  echo "--- $write_steps heart steps, a stop after each write of the program"
  strace -f -qq -o /dev/null -e trace=writev -e inject=writev:signal=SIGSTOP -p "$XS_PROGRAM_PID" &
  strace_pid=$!
  XS_PIDS+=("$strace_pid")
  "$XS_PYTHON" "$here/heart_stops.py" writes "$XS_PROGRAM_PID" "$XS_WINDOW" "$write_steps" ||
    xs_fail "the display did not stay free for others"
  kill "$strace_pid"
  wait "$strace_pid" || true
  xs_forget "$strace_pid"
  kill -CONT "$XS_PROGRAM_PID"
fi

echo "--- the program counts on and ends as usual"
xs_alive "$XS_PROGRAM_PID" || xs_fail "the program ended during the stops"
[[ $(xdotool getwindowname "$XS_WINDOW") == "Orvanne   -->  ("* ]] || xs_fail "the countdown no longer runs"
kill -TERM "$XS_PROGRAM_PID"
status=0
wait "$XS_PROGRAM_PID" || status=$?
xs_forget "$XS_PROGRAM_PID"
[ "$status" -eq 0 ] || xs_fail "SIGTERM after the stops ended the program with status $status"
echo "PASS"
