#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# shellcheck disable=SC2016  # xs_until evaluates the quoted conditions itself
# A save that fails says so: with the settings on a full disk, and then on a read-only one,
# the real program prints one line on standard error for each failed save, naming the file
# and the reason, and nothing more while the seconds tick; it runs on, keeps the old file
# whole, leaves no temporary file, and the next save after the disk has room again takes
# the entry.
#
# The disk is a 12 KB tmpfs, mounted in a private mount namespace (as root, or through a
# user namespace) so the machine's own mounts are never touched. Without namespaces the
# script skips (exit 77).
#
# Usage: save-failure.sh PATH-TO-ORVANNE
set -euo pipefail

program=${1:?usage: save-failure.sh PATH-TO-ORVANNE}
[ -x "$program" ] || { echo "FAIL: $program is not an executable" >&2; exit 1; }
program=$(realpath "$program")

# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
xs_private_mounts "$0" "$program"
xs_need Xvfb openbox xdotool wmctrl xdpyinfo

config="$XS_TMP/config"
ini="$config/orvanne/Orvanne.ini"
mkdir -p "$config"
# The mount goes before the temporary folder that holds it.
trap 'umount "$config" 2>/dev/null || true; xs_cleanup' EXIT
mount -t tmpfs -o size=12k tmpfs "$config" || {
  echo "SKIP: no tmpfs can be mounted here"
  exit 77
}
mkdir -p "$(dirname "$ini")"
printf '[General]\nDay=01.02.2030\nTime=07:30\n' >"$ini"
cp "$ini" "$XS_TMP/old.ini"
# Fills the disk to the brim.
dd if=/dev/zero of="$config/filler" bs=1k 2>/dev/null || true

notices() { grep -c "^orvanne: cannot save $ini: $1\$" "$XS_TMP/program.log" || true; }
clock_ticks() { grep -c '^clock-trace ' "$XS_TMP/program.log" || true; }

# Waits until the clock label has shown `count` more seconds.
wait_ticks() {
  local until=$(($(clock_ticks) + $1))
  xs_until "$XS_PATIENCE" eval '[ "$(clock_ticks)" -ge '"$until"' ]' ||
    xs_fail "the clock label stopped ticking"
}

expect_notices() {
  local reason=$1 count=$2 when=$3 seen
  seen=$(notices "$reason")
  [ "$seen" -eq "$count" ] || xs_fail "$when: $seen lines \"cannot save ...: $reason\" on standard error, not $count"
  [ "$(grep -c '^orvanne: ' "$XS_TMP/program.log" || true)" -eq "$(($(notices "No space left on device") + $(notices "Read-only file system")))" ] ||
    xs_fail "$when: other lines on standard error than the notices of failed saves"
}

# Types a time into the time field and leaves it, which saves it.
enter_time() {
  xdotool windowactivate --sync "$XS_WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$XS_WINDOW"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$1"
  xdotool key Tab
}

expect_old_file() {
  cmp -s "$ini" "$1" || { cat "$ini" >&2; xs_fail "$2: the settings file is not as it was"; }
  [ "$(ls -A "$(dirname "$ini")")" = Orvanne.ini ] || xs_fail "$2: files beside the settings file: $(ls -A "$(dirname "$ini")")"
}

# The reasons in the system's words, here in English whatever the language of the dates.
start_program() {
  xs_start_program "$program" de_DE.UTF-8 "2024-03-14 10:00:00" NO_AT_BRIDGE=1 \
    ORVANNE_TRACE_CLOCK=1 LC_MESSAGES=C.UTF-8
}

xs_start_x
start_program
xs_find_window

echo "--- the disk is full: leaving the time field fails the save and says so once"
# The time field is the second: Tab from the date field, which is left as it was.
xdotool windowactivate --sync "$XS_WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$XS_WINDOW"
xdotool key Tab
enter_time 18:30
xs_until "$XS_PATIENCE" eval '[ "$(notices "No space left on device")" -ge 1 ]' ||
  xs_fail "a failed save printed no line naming the file and the reason"
wait_ticks 3
expect_notices "No space left on device" 1 "three seconds after the failed save"
expect_old_file "$XS_TMP/old.ini" "after the failed save"

echo "--- Go tries again and says so again; the countdown runs"
xdotool key Return
xs_until "$XS_PATIENCE" eval '[[ $(xdotool getwindowname "$XS_WINDOW") == "Orvanne   -->  ("* ]]' ||
  xs_fail "the countdown did not start after a failed save"
wait_ticks 3
expect_notices "No space left on device" 2 "after Go on the full disk"
expect_old_file "$XS_TMP/old.ini" "after Go on the full disk"

echo "--- room again: STOP saves the entry, silently"
rm "$config/filler"
xdotool key Return
xs_until "$XS_PATIENCE" eval '[[ $(xdotool getwindowname "$XS_WINDOW") == "Orvanne  " ]]' ||
  xs_fail "STOP did not stop the countdown"
xs_expect_settings "$ini" "after STOP with room again" "Day=01.02.2030" "Time=18:30"
expect_notices "No space left on device" 2 "after the save that worked"

close_program() {
  xs_close "$XS_WINDOW" "$XS_PROGRAM_PID"
  [ "$XS_STATUS" -eq 0 ] || xs_fail "the program ended with status $XS_STATUS after its close"
}
close_program
expect_notices "No space left on device" 2 "after the close with nothing left to save"

echo "--- a read-only disk: the next run's new time is not saved, and its close says so too"
cp "$ini" "$XS_TMP/saved.ini"
mount -o remount,ro "$config" || xs_fail "could not make the tmpfs read-only"
start_program
xs_find_window
xdotool windowactivate --sync "$XS_WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$XS_WINDOW"
xdotool key Tab
enter_time 19:45
xs_until "$XS_PATIENCE" eval '[ "$(notices "Read-only file system")" -ge 1 ]' ||
  xs_fail "a save on a read-only disk printed no line naming the file and the reason"
wait_ticks 2
expect_notices "Read-only file system" 1 "after a save on the read-only disk"
close_program
expect_notices "Read-only file system" 2 "after the close on the read-only disk"
expect_old_file "$XS_TMP/saved.ini" "after the close on the read-only disk"
echo "PASS"
