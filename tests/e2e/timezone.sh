#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The system time zone changes while the program runs, as when a laptop's automatic time
# zone moves it: /etc/localtime is replaced by a link to another zone. The clock label, idle
# or counting, and the countdown must follow at the next tick; a TZ set in the environment
# keeps priority.
#
# The machine's own /etc is never touched: the script runs itself in a private mount
# namespace (as root, or through a user namespace) with a copy of /etc mounted over /etc,
# and changes the link in that copy only. Without namespaces it skips (exit 77).
#
# Usage: timezone.sh PATH-TO-ORVANNE
set -euo pipefail

program=${1:?usage: timezone.sh PATH-TO-ORVANNE}
[ -x "$program" ] || { echo "FAIL: $program is not an executable" >&2; exit 1; }
program=$(realpath "$program")

# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
xs_private_mounts "$0" "$program"
xs_need Xvfb openbox xdotool wmctrl xdpyinfo

etc="$XS_TMP/etc"
mkdir "$etc"
cp -a /etc/. "$etc/" 2>/dev/null || true
mount --bind "$etc" /etc || xs_fail "could not mount a copy of /etc over /etc"

set_zone() {
  # What systemd-timedated does: a new link put in place by a rename.
  ln -s "/usr/share/zoneinfo/$1" /etc/localtime.new
  mv -T /etc/localtime.new /etc/localtime
}

START="2024-03-14 10:00:00"
# Berlin is an hour ahead of UTC on 14 March 2024, New York four hours behind it (summer
# time began there on 10 March): the same instant reads five hours earlier in New York.
SHIFT=$((5 * 3600))

# The instant a clock text ("14.03.2024 10:00:05") names in the given zone, in seconds.
instant() {
  local day=${2%% *} time=${2#* }
  IFS=. read -r d m y <<<"$day"
  TZ="$1" date -d "$y-$m-$d $time" +%s
}

# The clock texts the program has shown so far, oldest first.
clock_texts() { sed -n 's/^clock-trace [0-9]* //p' "$XS_TMP/program.log"; }

# Waits for a clock text later than the given count of texts; prints it.
next_clock_text() {
  local seen=$1 deadline=$((SECONDS + XS_PATIENCE)) texts
  while :; do
    mapfile -t texts < <(clock_texts)
    [ "${#texts[@]}" -gt "$seen" ] && { echo "${texts[-1]}"; return 0; }
    [ $SECONDS -lt $deadline ] || xs_fail "the clock label showed no new text"
    sleep 0.2
  done
}

count_texts() { clock_texts | wc -l; }

# Fails unless the text, read in the given zone, names an instant within a minute of the
# expected one (the program's clock runs on while the script works).
expect_instant() {
  local zone=$1 text=$2 expected=$3 what=$4 got
  got=$(instant "$zone" "$text")
  [ $((got - expected)) -ge -60 ] && [ $((got - expected)) -le 60 ] ||
    xs_fail "$what: the clock label reads \"$text\", which in $zone is $((got - expected)) s off"
}

start_traced() {
  xs_start_program "$program" de_DE.UTF-8 "$START" NO_AT_BRIDGE=1 ORVANNE_TRACE_CLOCK=1 "$@"
}

stop_program() { xs_close "$XS_WINDOW" "$XS_PROGRAM_PID"; }

title() { xdotool getwindowname "$XS_WINDOW"; }

xs_start_x

echo "--- idle, TZ unset: the clock label follows /etc/localtime from Berlin to New York"
set_zone Europe/Berlin
start_traced
xs_find_window
before=$(next_clock_text 0)
echo "Berlin: $before"
now=$(instant Europe/Berlin "$before")
set_zone America/New_York
after=$(next_clock_text "$(count_texts)")
# The tick that was already under way may still show Berlin; the one after it may not.
after=$(next_clock_text "$(count_texts)")
echo "New York: $after"
expect_instant America/New_York "$after" "$now" "idle after the change"

echo "--- counting: the target is a wall-clock time, so it moves with the zone"
set_zone Europe/Berlin
next_clock_text "$(count_texts)" >/dev/null
next_clock_text "$(count_texts)" >/dev/null
xs_start_countdown 15.03.2024 12:30
berlin_total=$(title | tr -dc 0-9)
echo "Berlin: $(title)"
set_zone America/New_York
next_clock_text "$(count_texts)" >/dev/null
after=$(next_clock_text "$(count_texts)")
new_york_total=$(title | tr -dc 0-9)
echo "New York: $(title), clock $after"
moved=$((new_york_total - berlin_total))
# Five hours more to go, less the minute that may have passed meanwhile.
[ "$moved" -ge 299 ] && [ "$moved" -le 300 ] ||
  xs_fail "the total moved by $moved minutes with the zone, not by 300"
expect_instant America/New_York "$after" "$(instant Europe/Berlin "$before")" "counting after the change"
stop_program

echo "--- TZ set in the environment keeps priority over /etc/localtime"
set_zone Europe/Berlin
rm -f "$XS_TMP/program.log"
start_traced TZ=Asia/Tokyo
xs_find_window
first=$(next_clock_text 0)
set_zone America/New_York
next_clock_text "$(count_texts)" >/dev/null
after=$(next_clock_text "$(count_texts)")
echo "Tokyo: $first, then $after"
expect_instant Asia/Tokyo "$after" "$(instant Asia/Tokyo "$first")" "with TZ=Asia/Tokyo"
stop_program
echo "PASS"
