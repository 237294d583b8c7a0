#!/usr/bin/env bash
# Counts the times each thread of Orvanne, of the minimal Qt window and of xclock went to
# sleep and woke again (voluntary context switches) while counting, per second: the wakeup
# figure a busy machine does not move, where bench/run.sh adds the involuntary switches that
# other processes cause. Beside it, each thread's time on a CPU (schedstat) per 30 s, over
# the same long stretch.
#
#   bash bench/wakeups.sh [--seconds S] [--only "KEYS"] [--no-build] [ORVANNE]
#
#   ORVANNE      the program to measure (default build/default/src/app/orvanne)
#   --seconds S  length of the measurement (default 120)
#   --only KEYS  measure only these, one at a time (keys: orvanne qt xclock, default; and
#                qt-timer, the minimal Qt window whose timer fires and changes nothing)
#   --no-build   use what was built before
#
# Orvanne's countdown is started by typing, as in bench/callgrind.sh; the measurement starts
# two seconds later. Every thread is listed with its name, then the whole process.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

seconds=120
only="orvanne qt xclock"
build=1
keep=0
orvanne=$top/build/default/src/app/orvanne
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift ;;
    --only) only="$2"; shift ;;
    --no-build) build=0 ;;
    -*) echo "usage: $0 [--seconds S] [--only KEYS] [--no-build] [ORVANNE]" >&2; exit 2 ;;
    *) orvanne=$(realpath "$1") ;;
  esac
  shift
done
say() { printf '%s\n' "$*" >&2; }

# shellcheck source=session.sh
source "$top/bench/session.sh"
[ $build -eq 0 ] || build_orvanne_and_qtlabel
qtlabel=$top/build/bench-peers/qtlabel

new_home orvanne-wakeups logs
start_session "$work/logs"

# "TID NAME VOLUNTARY INVOLUNTARY CPU-NANOSECONDS" for each thread of pid.
threads() {
  local task cpu
  for task in /proc/"$1"/task/*; do
    # A thread that ends between the two reads still gives one whole line.
    cpu=$(cut -d' ' -f1 "$task/schedstat" 2>/dev/null || true)
    awk -v tid="${task##*/}" -v cpu="${cpu:-0}" '
      /^Name:/ { name = $2 }
      /^voluntary_ctxt_switches:/ { v = $2 }
      /^nonvoluntary_ctxt_switches:/ { nv = $2 }
      END { print tid, name, v, nv, cpu }' "$task/status" 2>/dev/null || true
  done
}

measure() {  # key command...
  local key=$1 pid win before after
  shift
  rm -rf "${XDG_CONFIG_HOME:?}"/*
  "$@" >"$work/logs/$key.log" 2>&1 &
  pid=$!
  if [ "$key" != xclock ]; then
    win=$(window_of "$pid") || { say "$key: no window"; kill "$pid"; return 1; }
  else
    sleep 2
  fi
  [ "$key" = orvanne ] && { type_target_and_go "$win" 30 || { kill "$pid"; return 1; }; }
  sleep 2
  before=$(threads "$pid")
  sleep "$seconds"
  after=$(threads "$pid")
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # Threads that came or went during the measurement count from zero or to their end.
  awk -v key="$key" -v s="$seconds" '
    NR == FNR { v0[$1] = $3; nv0[$1] = $4; c0[$1] = $5; next }
    { dv = $3 - v0[$1]; dn = $4 - nv0[$1]; dc = ($5 - c0[$1]) / 1e6 * 30 / s
      tv += dv; tn += dn; tc += dc
      printf "| %s | thread %s | %.3f | %.3f | %.2f |\n", key, $2, dv / s, dn / s, dc }
    END { printf "| %s | **whole process** | **%.3f** | %.3f | **%.2f** |\n", key, tv / s, tn / s, tc }' \
    <(echo "$before") <(echo "$after")
}

say "wakeups on $DISPLAY over ${seconds} s each: $only"
printf '| program | thread | voluntary switches per second | involuntary per second | CPU ms per 30 s |\n|---|---|---|---|---|\n'
for key in $only; do
  case "$key" in
    orvanne) measure orvanne "$orvanne" ;;
    qt) measure qt "$qtlabel" ;;
    qt-timer) measure qt-timer "$qtlabel" --timer-only ;;
    xclock) measure xclock xclock -update 1 ;;
    *) say "unknown key: $key" ;;
  esac
done
