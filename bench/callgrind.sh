#!/usr/bin/env bash
# Counts the instructions Orvanne and the minimal Qt window run in half a minute of counting,
# under callgrind: the CPU figure that does not move with the load of a shared machine.
#
#   bash bench/callgrind.sh [--seconds S] [--rounds N] [--keep] [--no-build] [ORVANNE]
#
#   ORVANNE      the program to measure (default build/default/src/app/orvanne)
#   --seconds S  length of the counted stretch (default 30)
#   --rounds N   measurements of each program; every one is printed (default 1)
#   --keep       keep the work directory with callgrind's files, for callgrind_annotate
#   --no-build   use what was built before
#
# Both programs run under one Xvfb with openbox, as in bench/run.sh. Orvanne's countdown is
# started by typing, as a user would; the instructions from the first key to two seconds after
# the press of Go are shown on their own (the heart pictures are decoded then), as are those
# of the start-up. The counters are then zeroed and dumped S seconds later: the counting alone.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

seconds=30
rounds=1
keep=0
build=1
orvanne=$top/build/default/src/app/orvanne
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift ;;
    --rounds) rounds="$2"; shift ;;
    --keep) keep=1 ;;
    --no-build) build=0 ;;
    -*) echo "usage: $0 [--seconds S] [--rounds N] [--keep] [--no-build] [ORVANNE]" >&2; exit 2 ;;
    *) orvanne=$(realpath "$1") ;;
  esac
  shift
done
say() { printf '%s\n' "$*" >&2; }

# shellcheck source=session.sh
source "$top/bench/session.sh"
[ $build -eq 0 ] || build_orvanne_and_qtlabel
qtlabel=$top/build/bench-peers/qtlabel
for program in "$orvanne" "$qtlabel"; do
  [ -x "$program" ] || { say "missing: $program"; exit 1; }
done

new_home orvanne-callgrind out

start_session "$work"

total() { awk '/^(totals|summary):/ { print $2; exit }' "$1"; }

# One program under callgrind: prints the instructions of the S seconds of counting, those of
# the start-up until its window was seen, and for Orvanne those of starting the countdown (the
# typing, the press of Go, and two seconds). Each dump holds only what ran since the last one
# or since the counters were zeroed.
measure() {  # key program round
  local key=$1 program=$2 out pid win start go=- last=2
  out=$work/out/$key.$3
  rm -rf "${XDG_CONFIG_HOME:?}"/*
  valgrind --tool=callgrind --callgrind-out-file="$out" "$program" >"$out.log" 2>&1 &
  pid=$!
  win=$(window_of "$pid") || { say "$key: no window"; kill "$pid"; return 1; }
  callgrind_control -d "$pid" >/dev/null
  start=$(total "$out.1")
  if [ "$key" = orvanne ]; then
    sleep 2
    callgrind_control -z "$pid" >/dev/null
    type_target_and_go "$win" 200 || { kill "$pid"; return 1; }
    sleep 2
    callgrind_control -d "$pid" >/dev/null
    go=$(total "$out.2")
    last=3
  else
    sleep 2
  fi
  callgrind_control -z "$pid" >/dev/null
  sleep "$seconds"
  callgrind_control -d "$pid" >/dev/null
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$(total "$out.$last") $start $go"
}

say "callgrind on $DISPLAY: $rounds round(s) of ${seconds} s each"
printf '| program | instructions per %d s of counting | start-up until the window shows | starting the countdown |\n' "$seconds"
printf '|---|---|---|---|\n'
for ((r = 1; r <= rounds; r++)); do
  read -r q qstart _ <<<"$(measure qt "$qtlabel" "$r")"
  read -r o ostart go <<<"$(measure orvanne "$orvanne" "$r")"
  printf '| minimal Qt 6 window (round %d) | %s | %s | - |\n' "$r" "$q" "$qstart"
  printf '| Orvanne, countdown running (round %d) | %s | %s | %s |\n' "$r" "$o" "$ostart" "$go"
  awk -v o="$o" -v q="$q" -v os="$ostart" -v qs="$qstart" -v r="$r" \
    'BEGIN { printf "| ratio (round %d) | %.2f | %.2f | |\n", r, o / q, os / qs }'
done
