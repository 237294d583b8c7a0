#!/usr/bin/env bash
# Takes the README's picture of the running window: starts the built program in a virtual X
# server with openbox, the clock pinned to 14 March 2024 10:00:00, types a target, presses
# Enter, lets the heart beat a few steps and captures the window with its frame.
#
# Usage: scripts/screenshot.sh [PROGRAM] [OUTPUT]
#   PROGRAM  defaults to build/default/src/app/orvanne
#   OUTPUT   defaults to docs/screenshot.png
# SHOT_LANG chooses the regional conventions (default en_US.UTF-8).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/default/src/app/orvanne}
output=${2:-$root/docs/screenshot.png}
lang=${SHOT_LANG:-en_US.UTF-8}

[ -x "$program" ] || { echo "no program at $program: build it first (cmake --build --preset default)" >&2; exit 1; }
# shellcheck source-path=SCRIPTDIR/..
# shellcheck source=tests/e2e/xsession.sh
source "$root/tests/e2e/xsession.sh"
xs_need Xvfb openbox xdotool import

case "$lang" in
  de_*) day=15.03.2024 ;;
  *) day=3/15/2024 ;;
esac

xs_start_x
xsetroot -solid '#3a6ea5' 2>/dev/null || true
xs_start_program "$program" "$lang" "2024-03-14 10:00:00"
xs_find_window
xdotool windowactivate --sync "$XS_WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$XS_WINDOW"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 "$day"
xdotool key Tab ctrl+a
xdotool type --delay 40 12:30
xdotool key Return
# Long enough for the clock label to run and the heart to take a few steps.
sleep 8
title=$(xdotool getwindowname "$XS_WINDOW")
case "$title" in
  *"min)") ;;
  *) xs_fail "the countdown did not start: the title reads \"$title\"" ;;
esac

mkdir -p "$(dirname "$output")"
import -display "$DISPLAY" -frame -window "$XS_WINDOW" "$output"
echo "wrote $output ($title)"
