#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# How long the clock label can stall while someone types into the date field: types a long
# text into the real window (one character a millisecond, as fast as xdotool goes) with the
# clock trace on, and prints the longest gap between two clock texts during the typing, with
# how many characters the field kept (read from the settings file after the close).
#
# Usage: bench/typing.sh [CHARACTERS, default 20000]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-20000}
program=build/default/src/app/orvanne
[ -x "$program" ] || { bash scripts/deps.sh test && cmake --preset default >/dev/null && cmake --build --preset default -j"$(nproc)" --target orvanne; }
program=$(realpath "$program")
# shellcheck source=../tests/e2e/xsession.sh
source tests/e2e/xsession.sh
xs_need Xvfb openbox xdotool wmctrl xdpyinfo

xs_start_x
mkdir -p "$XS_TMP/config" "$XS_TMP/runtime" && chmod 700 "$XS_TMP/runtime"
env -i PATH="$PATH" HOME="$XS_TMP" DISPLAY="$DISPLAY" LANG=de_DE.UTF-8 \
  XDG_CONFIG_HOME="$XS_TMP/config" XDG_RUNTIME_DIR="$XS_TMP/runtime" QT_QPA_PLATFORM=xcb \
  NO_AT_BRIDGE=1 ORVANNE_TRACE_CLOCK=1 "$program" >"$XS_TMP/program.log" 2>&1 &
XS_PROGRAM_PID=$!
XS_PIDS+=($!)
xs_find_window
xdotool windowactivate --sync "$XS_WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$XS_WINDOW"
xdotool key --clearmodifiers ctrl+a BackSpace
text=$(head -c "$count" /dev/zero | tr '\0' '7')
began=$(awk '{ printf "%d", $1 * 1000 }' /proc/uptime)
xdotool type --delay 1 "$text"
ended=$(awk '{ printf "%d", $1 * 1000 }' /proc/uptime)
sleep 2
wmctrl -i -c "$XS_WINDOW"
xs_wait_exit "$XS_PROGRAM_PID" "$XS_PATIENCE" || xs_fail "the program did not end after its close"
kept=$(sed -n 's/^Day=//p' "$XS_TMP/config/orvanne/Orvanne.ini" | tr -d '\r' | wc -c)
# The trace stamps are CLOCK_MONOTONIC milliseconds, as /proc/uptime counts (less suspend).
grep '^clock-trace ' "$XS_TMP/program.log" | awk -v from="$began" -v to="$ended" -v typed="$count" \
  -v kept="$((kept - 1))" -v seconds="$(((ended - began) / 1000))" '
  { if (NR > 1 && $2 >= from && last <= to && $2 - last > longest) longest = $2 - last; last = $2 }
  END { printf "typed %d characters in %d s; the field kept %d; longest gap between two clock texts while typing: %d ms\n", typed, seconds, kept, longest }'
