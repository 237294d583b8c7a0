#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Settings files written on other systems: CR line ends (old Macs) and UTF-16 with a
# byte-order mark (a Windows editor's "Unicode"). The real program must start the countdown
# the file names, and its save must write the file back in its own encoding and line ends,
# every other line as it was.
#
# Usage: foreign-settings.sh PATH-TO-ORVANNE
set -euo pipefail

program=${1:?usage: foreign-settings.sh PATH-TO-ORVANNE}
[ -x "$program" ] || { echo "FAIL: $program is not an executable" >&2; exit 1; }
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
xs_need Xvfb openbox xdotool wmctrl xdpyinfo iconv

START="2024-03-14 10:00:00"
# From 10:00 on 14 March 2024 to 07:30 on 1 February 2030 (no daylight saving in UTC).
TOTAL=3095850
ini="$XS_TMP/config/orvanne/Orvanne.ini"

# The file in the given encoding with the given line end, from lines given as arguments.
write_file() {
  local encoding=$1 ending=$2
  shift 2
  mkdir -p "$(dirname "$ini")"
  { [ "$encoding" = UTF-8 ] || printf '\xff\xfe'; printf "%s$ending" "$@" | iconv -f UTF-8 -t "$encoding"; } >"$ini"
}

check_case() {
  local name=$1 encoding=$2 ending=$3 title started total
  echo "--- $name"
  rm -rf "$XS_TMP/config"
  write_file "$encoding" "$ending" "; Notiz für später" "[General]" "Day=01.02.2030" "Time=07:30" "[Other]" "x=1"
  TZ=UTC xs_start_program "$program" de_DE.UTF-8 "$START"
  started=$SECONDS
  xs_find_window
  xdotool windowactivate --sync "$XS_WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$XS_WINDOW"
  xdotool key Return
  xs_until "$XS_PATIENCE" eval '[[ $(xdotool getwindowname "$XS_WINDOW") == "Orvanne   -->  ("* ]]' ||
    xs_fail "the countdown did not start"
  title=$(xdotool getwindowname "$XS_WINDOW")
  # The program's clock started at 10:00 and runs on: a minute may pass meanwhile.
  total=${title//[^0-9]/}
  [ "$total" -le "$TOTAL" ] && [ "$total" -ge $((TOTAL - (SECONDS - started) / 60 - 1)) ] ||
    xs_fail "the title reads \"$title\": the entries were not read from the file"
  wmctrl -i -c "$XS_WINDOW"
  xs_wait_exit "$XS_PROGRAM_PID" "$XS_PATIENCE" || xs_fail "the program did not end after its close"
  wait "$XS_PROGRAM_PID" || xs_fail "the program ended with status $? after its close"
  xs_forget "$XS_PROGRAM_PID"
  # The save moves the two entries to the end of the section; nothing else changes.
  cp "$ini" "$XS_TMP/saved"
  write_file "$encoding" "$ending" "; Notiz für später" "[General]" "Day=01.02.2030" "Time=07:30" "[Other]" "x=1"
  cmp -s "$ini" "$XS_TMP/saved" || {
    od -c "$XS_TMP/saved" | head -n 20 >&2
    xs_fail "the saved file is not the file as it was, in its own encoding and line ends"
  }
}

xs_start_x
check_case "CR line ends" UTF-8 '\r'
check_case "UTF-16 with a byte-order mark, CR LF" UTF-16LE '\r\n'
echo "PASS"
