#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Runs the real program with a countdown for a long while (10 minutes by default) and
# checks two things a person leaving it open would notice:
#  - its resident memory does not grow after the first minute (the figures are printed);
#  - the clock label never shows a second twice or goes back. The program writes each clock
#    text it shows to standard error when ORVANNE_TRACE_CLOCK is set. Seconds skipped and the
#    gaps between texts are printed as figures: a busy machine can delay a tick, and that must
#    not turn the test red.
#
# Usage: soak.sh PATH-TO-ORVANNE [SECONDS]
set -euo pipefail

program=${1:?usage: soak.sh PATH-TO-ORVANNE [SECONDS]}
duration=${2:-${ORVANNE_SOAK_SECONDS:-600}}
[ -x "$program" ] || { echo "FAIL: $program is not an executable" >&2; exit 1; }
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
xs_need Xvfb openbox xdotool wmctrl xdpyinfo

START="2024-03-14 10:00:00"
# Growth of the resident set after the first minute that still counts as none: the
# allocator and the X connection settle in pages, a leak of a tick grows without end.
RSS_SLACK_KB=${ORVANNE_SOAK_RSS_SLACK_KB:-256}
# ORVANNE_SOAK_SPEED=10 runs the program's clocks ten times as fast (libfaketime), timers
# included, so the same number of ticks takes a tenth of the time.
speed=${ORVANNE_SOAK_SPEED:-1}
log="$XS_TMP/program.log"

# As xs_start_program does, with the clock trace on, and the clock sped up when asked.
start_traced() {
  local clock=()
  [ "$speed" = 1 ] || clock=(FAKETIME="@$START x$speed" DONT_FAKE_MONOTONIC=)
  xs_start_program "$program" de_DE.UTF-8 "$START" TZ="${TZ:-Europe/Berlin}" NO_AT_BRIDGE=1 \
    ORVANNE_TRACE_CLOCK=1 "${clock[@]}"
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$XS_PROGRAM_PID/status"; }

xs_start_x
start_traced
xs_find_window
xs_start_countdown 15.03.2024 12:30

# Times below are the program's: at a faster clock, real seconds times the speed.
echo "--- counting down for $duration s at x$speed; resident memory every 10 s (s KiB):"
pause=$(awk -v s="$speed" 'BEGIN { printf "%.2f", 10 / s }')
began=$SECONDS
samples=()
for ((tenth = 1; tenth <= duration / 10; tenth++)); do
  sleep "$pause"
  kill -0 "$XS_PROGRAM_PID" 2>/dev/null || xs_fail "the program ended during the soak"
  samples+=("$((tenth * 10)) $(rss_kb)")
done
printf '%s\n' "${samples[@]}" | paste -sd ' ' | fold -s -w 100
echo "($((SECONDS - began)) s of real time)"

wmctrl -i -c "$XS_WINDOW"
xs_wait_exit "$XS_PROGRAM_PID" "$XS_PATIENCE" || xs_fail "the program did not end within $XS_PATIENCE s of closing"
wait "$XS_PROGRAM_PID" || xs_fail "the program ended with status $? after a close"
xs_forget "$XS_PROGRAM_PID"

# Memory: the first sample at or after a minute is the baseline.
read -r baseline largest last < <(printf '%s\n' "${samples[@]}" | awk '
  $1 >= 60 && base == "" { base = $2 }
  base != "" && $2 > top { top = $2 }
  { end = $2 }
  END { if (base == "") print "- - -"; else print base, top, end }')
[ "$baseline" != - ] || xs_fail "the soak was too short for a baseline after the first minute"
echo "memory: $baseline KiB after the first minute, largest $largest KiB after it, $last KiB at the end"
[ $((largest - baseline)) -le "$RSS_SLACK_KB" ] ||
  xs_fail "resident memory grew by $((largest - baseline)) KiB after the first minute"

# The clock: each traced text later than the one before. How many seconds were skipped and
# how far apart the texts came are figures to read, not a verdict.
grep '^clock-trace ' "$log" | awk '
  function days(y, m, d) {  # days from 1970-01-01
    if (m <= 2) { y -= 1; m += 12 }
    return 365 * y + int(y / 4) - int(y / 100) + int(y / 400) + int((153 * (m - 3) + 2) / 5) + d - 719469
  }
  {
    split($3, date, "."); split($4, time, ":")
    t = days(date[3] + 0, date[2] + 0, date[1] + 0) * 86400 + time[1] * 3600 + time[2] * 60 + time[3]
    if (NR > 1) {
      if (t <= last) { printf "after %s %s came %s %s\n", lastText, lastTime, $3, $4; bad++ }
      if (t > last + 1) skipped += t - last - 1
      # The first tick after a start may come at any point of its second.
      gap = $2 - lastMs
      if (NR > 2 && (gap < shortest || shortest == "")) shortest = gap
      if (NR > 2 && gap > longest) longest = gap
    }
    last = t; lastMs = $2; lastText = $3; lastTime = $4; n++
  }
  END {
    printf "clock: %d texts, %d seconds skipped, %d to %d ms apart\n", n, skipped, shortest, longest
    exit (bad || n < 2) ? 1 : 0
  }' || xs_fail "the clock label showed a second twice or went back"
count=$(grep -c '^clock-trace ' "$log")
# Only a clock that stopped falls this far behind, however busy the machine.
[ "$count" -ge $((duration / 10)) ] || xs_fail "only $count clock texts in $duration s"
echo "PASS"
