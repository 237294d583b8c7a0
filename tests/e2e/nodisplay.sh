#!/usr/bin/env bash
# Started where there is no display at all, or one that does not answer, or with a platform
# that cannot start, the program says so in one line and ends with status 1, without touching
# the settings file; a platform the user names still opens.
#
# Usage: nodisplay.sh PATH-TO-ORVANNE
set -euo pipefail

program=${1:?usage: nodisplay.sh PATH-TO-ORVANNE}
[ -x "$program" ] || { echo "FAIL: $program is not an executable" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/orvanne-nodisplay.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# No display at all, a display that is named but does not answer, or a platform that cannot
# start: one line that names it, status 1, no settings folder.
expect_one_line() {
  local what=$1 pattern=$2 status=0
  shift 2
  echo "--- $what"
  env -i PATH="$PATH" HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp" LANG=C.UTF-8 "$@" \
    "$program" >"$tmp/out" 2>"$tmp/err" </dev/null || status=$?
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
expect_one_line "QT_QPA_PLATFORM=wayland without a compositor" "wayland" \
  QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=orvanne-no-compositor
expect_one_line "a Wayland session where neither display answers" "xcb, wayland" \
  DISPLAY=":$absent" WAYLAND_DISPLAY=orvanne-no-compositor XDG_SESSION_TYPE=wayland
expect_one_line "a platform that is not installed" "orvanne-no-platform" QT_QPA_PLATFORM=orvanne-no-platform

echo "--- QT_QPA_PLATFORM=offscreen still opens the window (closed by SIGTERM)"
env -i PATH="$PATH" HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" LANG=C.UTF-8 \
  XDG_RUNTIME_DIR="$tmp" QT_QPA_PLATFORM=offscreen ORVANNE_TRACE_CLOCK=1 \
  "$program" >"$tmp/out" 2>&1 </dev/null &
pid=$!
# The first clock text shows the window is up, with its signal handling in place.
until grep -q '^clock-trace ' "$tmp/out"; do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -TERM "$pid" 2>/dev/null || true
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { cat "$tmp/out" >&2; fail "with QT_QPA_PLATFORM=offscreen it ended with status $status"; }
grep -qx 'Time=00:00' "$tmp/config/orvanne/Orvanne.ini" || fail "no entries were saved after the offscreen run"
echo "PASS"
