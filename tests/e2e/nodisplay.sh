#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Started where there is no display at all, or one that does not answer, or with a platform
# that cannot start, the program says so in one line and ends with status 1, without touching
# the settings file; a platform the user names still opens, and so does an X display named
# only by -display.
#
# Usage: nodisplay.sh PATH-TO-ORVANNE
set -euo pipefail

program=${1:?usage: nodisplay.sh PATH-TO-ORVANNE}
[ -x "$program" ] || { echo "FAIL: $program is not an executable" >&2; exit 1; }
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
tmp=$XS_TMP/nodisplay
mkdir -p "$tmp" && chmod 700 "$tmp"
fail() { xs_fail "$@"; }

# No display at all, a display that is named but does not answer, or a platform that cannot
# start: one line that names it, status 1, no settings folder. A program that hangs instead
# is ended after the tests' patience, and its status then is not 1.
#   expect_one_line WHAT PATTERN [VAR=value ...] [-- ARGUMENT ...]
expect_one_line() {
  local what=$1 pattern=$2 settings=() arguments=() status=0
  shift 2
  while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
  [ $# -eq 0 ] || { shift; arguments=("$@"); }
  echo "--- $what"
  env -i PATH="$PATH" HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp" LANG=C.UTF-8 \
    "${settings[@]}" timeout "$XS_PATIENCE" "$program" "${arguments[@]}" >"$tmp/out" 2>"$tmp/err" </dev/null ||
    status=$?
  cat "$tmp/err"
  [ "$status" -eq 1 ] || fail "$what: exit status $status, expected 1"
  [ ! -s "$tmp/out" ] || fail "$what: something went to standard output: $(cat "$tmp/out")"
  [ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "$what: expected one line on standard error"
  grep -q "^orvanne: .*$pattern" "$tmp/err" || fail "$what: the line does not name $pattern"
  [ ! -e "$tmp/config" ] || fail "$what: the settings folder was touched: $(find "$tmp/config")"
}

expect_one_line "no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM" DISPLAY
# Display numbers no server uses: their lock file and socket are absent.
absent=
for number in $(seq 990 999); do
  [ -e "/tmp/.X$number-lock" ] || grep -q "X11-unix/X$number\b" /proc/net/unix 2>/dev/null || { absent=$number; break; }
done
[ -n "$absent" ] || fail "no unused display number found"
expect_one_line "DISPLAY=:$absent with no X server there" ":$absent" DISPLAY=":$absent"
xs_silent_display
expect_one_line "DISPLAY=$XS_SILENT, an X server that takes the connection and never answers" \
  "$XS_SILENT did not answer" DISPLAY="$XS_SILENT"
expect_one_line "the same, with -platform xcb" "$XS_SILENT did not answer" DISPLAY="$XS_SILENT" -- -platform xcb
expect_one_line "the same, named only by -display" "$XS_SILENT did not answer" -- -display "$XS_SILENT"
expect_one_line "QT_QPA_PLATFORM=wayland without a compositor" "wayland" \
  QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=orvanne-no-compositor
expect_one_line "a Wayland session where neither display answers" "xcb, wayland" \
  DISPLAY=":$absent" WAYLAND_DISPLAY=orvanne-no-compositor XDG_SESSION_TYPE=wayland
expect_one_line "a Wayland session without a compositor and a silent X display" "$XS_SILENT did not answer" \
  DISPLAY="$XS_SILENT" WAYLAND_DISPLAY=orvanne-no-compositor XDG_SESSION_TYPE=wayland
expect_one_line "a platform that is not installed" "orvanne-no-platform" QT_QPA_PLATFORM=orvanne-no-platform
expect_one_line "linuxfb without a framebuffer" "linuxfb has no screen" \
  QT_QPA_PLATFORM=linuxfb:fb=/dev/orvanne-no-framebuffer

# Started, it runs until SIGTERM closes it, which saves the entries and ends with status 0.
#   expect_window WHAT [VAR=value ...] [-- ARGUMENT ...]
expect_window() {
  local what=$1 settings=() arguments=() status=0
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1"); shift; done
  [ $# -eq 0 ] || { shift; arguments=("$@"); }
  echo "--- $what"
  rm -rf "$tmp/config"
  env -i PATH="$PATH" HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$tmp" ORVANNE_TRACE_CLOCK=1 "${settings[@]}" \
    "$program" "${arguments[@]}" >"$tmp/out" 2>&1 </dev/null &
  local pid=$!
  XS_PIDS+=("$pid")
  # The first clock text shows the window is up, with its signal handling in place.
  xs_until "$XS_PATIENCE" grep -q '^clock-trace ' "$tmp/out" || { cat "$tmp/out" >&2; fail "$what: the window did not come up"; }
  [ -z "${WINDOW_ON:-}" ] || DISPLAY=$WINDOW_ON xs_until "$XS_PATIENCE" xdotool search --onlyvisible --name '^Orvanne' ||
    fail "$what: no window named Orvanne shows on $WINDOW_ON"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || status=$?
  xs_forget "$pid"
  [ "$status" -eq 0 ] || { cat "$tmp/out" >&2; fail "$what: it ended with status $status"; }
  grep -qx 'Time=00:00' "$tmp/config/orvanne/Orvanne.ini" || fail "$what: no entries were saved"
}

expect_window "QT_QPA_PLATFORM=offscreen still opens the window" QT_QPA_PLATFORM=offscreen

xs_start_x
WINDOW_ON=$DISPLAY expect_window "DISPLAY unset, -display $DISPLAY: the window opens there" -- -display "$DISPLAY"
echo "PASS"
