#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# shellcheck disable=SC2016  # the conditions of the waits are evaluated by xs_until
# The real window under the locales whose own short dates the date field once misread or
# refused: each locale, in one start of the program, types its own `date +%x` text of
# 14 March and of 3 April 2027 with the time 00:00, presses Enter and checks the total in
# the title, then stops the countdown. Where Qt and the system order day and month
# differently, a text that reads both ways is read in the order the field writes: there
# 3 April's system text (03/04) reads as 4 March, which the title must show.
# Needs the system locales (Debian's locales-all); a locale the system lacks is reported
# and fails the run.
#
# Usage: locales.sh PATH-TO-ORVANNE [LOCALE...]   (the locales below by default)
set -euo pipefail

program=${1:?usage: locales.sh PATH-TO-ORVANNE [LOCALE...]}
[ -x "$program" ] || { echo "FAIL: $program is not an executable" >&2; exit 1; }
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
xs_need Xvfb openbox xdotool wmctrl xprop xdpyinfo xmodmap

export TZ=UTC
START="2026-12-13 10:00:00"
IDLE_TITLE="Orvanne  "
# Where the system writes day first and Qt month first (or the other way round).
CONFLICTS=" es_PR es_PA ka_GE hy_AM zu_ZA bem_ZM sd_IN or_IN ce_RU "
LOCALES=(C.UTF-8 de_DE.UTF-8 fr_FR.UTF-8 en_GB.UTF-8 fa_IR.UTF-8 he_IL.UTF-8 quz_PE.UTF-8
  th_TH.UTF-8 lo_LA.UTF-8 es_PR.UTF-8 es_PA.UTF-8 ar_EG.UTF-8 ar_SA.UTF-8 ja_JP.UTF-8
  zh_CN.UTF-8 zh_HK.UTF-8 ko_KR.UTF-8 nb_NO.UTF-8 af_ZA.UTF-8 an_ES.UTF-8 sv_FI.UTF-8
  xh_ZA.UTF-8 en_ZA.UTF-8 fo_FO.UTF-8 eu_ES.UTF-8 my_MM.UTF-8 dz_BT.UTF-8 ka_GE.UTF-8
  hy_AM.UTF-8 zu_ZA.UTF-8 ce_RU.UTF-8 bg_BG.UTF-8)
[ $# -lt 2 ] || LOCALES=("${@:2}")

# The middles of the date field (left 32, top 0, 68 by 19) and of the time field (left 32,
# top 24, 35 by 19), in the window's own coordinates.
DATE_X=66
DATE_Y=9
TIME_X=49
TIME_Y=33

# Minutes from the start of the pinned clock to midnight at the start of a day.
minutes_to() { echo $((($(date -ud "$1" +%s) - $(date -ud "$START" +%s)) / 60)); }

# The title once it is no longer idle; the idle title if nothing started (a time field that
# a lost keystroke left invalid).
running_title() {
  xs_until "$XS_PATIENCE" eval '[ "$(xdotool getwindowname "$XS_WINDOW")" != "$IDLE_TITLE" ]' || true
  xdotool getwindowname "$XS_WINDOW"
}

# Whether the title shows a countdown to the day, a minute or two less for the typing.
shows_total() {
  local total=$1 seen=$2 m
  for m in "$total" $((total - 1)) $((total - 2)); do
    [ "$seen" = "Orvanne   -->  ($m min)" ] && return 0
  done
  return 1
}

# Puts every character of the texts that the keyboard map lacks on a spare key of its own,
# before the program starts. xdotool would otherwise bind each such character to a spare key
# while typing it and unbind it at once, and a program that reads the key after the unbinding
# loses the character.
bind_keys() {
  local chars free code ch
  mapfile -t chars < <(printf '%s' "$*" | grep -o . | LC_ALL=C grep '[^ -~]' | sort -u)
  # Keys with nothing on them, then the function, keypad and media keys no step here uses.
  mapfile -t free < <(xmodmap -pke | awk '$1 == "keycode" && (NF == 3 || $4 ~ /^(F[0-9]+|KP_|XF86)/) { print $2 }')
  [ ${#free[@]} -ge ${#chars[@]} ] || xs_fail "$loc: too few free keys for ${#chars[@]} characters"
  local args=() i=0
  for ch in "${chars[@]}"; do
    code=$(printf '%s' "$ch" | iconv -f UTF-8 -t UTF-32BE | od -An -tx1 | tr -d ' \n' | sed 's/^0*//')
    args+=(-e "keycode ${free[$i]} = U$(printf '%04X' "0x$code")")
    i=$((i + 1))
  done
  [ ${#args[@]} -eq 0 ] || xmodmap "${args[@]}"
}

# Types a date and the time 00:00 and presses Enter. A date the field refuses keeps the
# focus, so 00:00 then lands in the date field and starts a countdown to today: either way
# the title changes, and its total tells which day was read.
type_target() {
  local text=$1
  xdotool windowactivate --sync "$XS_WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$XS_WINDOW"
  # A field left red keeps the focus: 00:00 makes either field valid again.
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "00:00"
  # After a stop the button has the focus: a click puts it back in the date field.
  xdotool mousemove --window "$XS_WINDOW" "$DATE_X" "$DATE_Y" click 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$text"
  xdotool mousemove --window "$XS_WINDOW" "$TIME_X" "$TIME_Y" click 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "00:00"
  xdotool key Return
}

stop_countdown() {
  xdotool key Return
  xs_until "$XS_PATIENCE" eval '[ "$(xdotool getwindowname "$XS_WINDOW")" = "$IDLE_TITLE" ]' ||
    xs_fail "$loc: the countdown did not stop"
}

xs_start_x
failures=()
for loc in "${LOCALES[@]}"; do
  base=${loc%%.*}
  if ! LC_ALL=$loc locale charmap >/dev/null 2>&1 || [ "$(LC_ALL=$loc locale charmap 2>/dev/null)" != UTF-8 ]; then
    failures+=("$loc: not installed (locales-all)")
    continue
  fi
  texts=()
  for day in 2027-03-14 2027-04-03; do texts+=("$(LC_ALL=$loc date -ud "$day 12:00" +%x)"); done
  bind_keys "${texts[@]}"
  xs_start_program "$program" "$loc" "$START"
  xs_find_window
  xs_until "$XS_PATIENCE" eval '[ "$(xdotool getwindowname "$XS_WINDOW")" = "$IDLE_TITLE" ]' ||
    xs_fail "$loc: the window did not open idle"
  for day in 2027-03-14 2027-04-03; do
    text=$(LC_ALL=$loc date -ud "$day 12:00" +%x)
    meant=$day
    if [ "$day" = 2027-04-03 ] && [[ $CONFLICTS == *" $base "* ]]; then meant=2027-03-04; fi
    # A second try, in case the typing lost a character on a busy machine.
    for attempt in 1 2; do
      type_target "$text"
      seen=$(running_title)
      [ "$seen" = "$IDLE_TITLE" ] || stop_countdown
      shows_total "$(minutes_to "$meant")" "$seen" && break
    done
    if shows_total "$(minutes_to "$meant")" "$seen"; then
      note=""
      [ "$attempt" = 1 ] || note=" (second try)"
      echo "ok   $loc \"$text\" -> $meant$note"
    else
      failures+=("$loc \"$text\": title \"$seen\", expected $meant")
      echo "FAIL $loc \"$text\": title \"$seen\""
    fi
  done
  wmctrl -i -c "$XS_WINDOW" || true
  if ! xs_wait_exit "$XS_PROGRAM_PID" "$XS_PATIENCE"; then
    kill "$XS_PROGRAM_PID" 2>/dev/null || true
  fi
  wait "$XS_PROGRAM_PID" 2>/dev/null || true
  xs_forget "$XS_PROGRAM_PID"
  # What the date field held last, as the close saved it.
  echo "     saved: $(grep -a '^Day=' "$XS_TMP/config/orvanne/Orvanne.ini" 2>/dev/null || true)"
  rm -rf "$XS_TMP/config"
done

if [ ${#failures[@]} -gt 0 ]; then
  printf '%s\n' "${failures[@]}" >&2
  xs_fail "${#failures[@]} locale texts were not read as the day meant"
fi
echo "PASS"
