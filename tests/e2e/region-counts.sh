#!/usr/bin/env bash
# Counts, over every locale `locale -a` lists, how the date field reads that locale's own short
# date (`date +%x`, glibc's D_FMT) of 14 March and 3 April 2027: the right day, another day,
# or refused. A measurement, not a test (no CI): the window's own reading under each locale,
# without starting the window 1000 times.
#   bash tests/e2e/region-counts.sh build/default/tests/e2e/orvanne_region_counts [DETAILS]
# prints the counts per locale (a locale counts in every class one of its dates fell in) and
# per text, and the locales whose field text or tooltip form does not read back, and writes
# one line per locale to DETAILS when given.
set -euo pipefail
tool=$1
details=${2:-/dev/null}
: > "$details"
declare -A perLocale=() perText=()
formsBad=0
for loc in $(locale -a); do
  charmap=$(LC_ALL=$loc locale charmap)
  texts=()
  for day in 2027-03-14 2027-04-03; do
    text=$(LC_ALL=$loc date -d "$day 12:00" +%x | iconv -f "$charmap" -t UTF-8)
    texts+=("$day=$text")
  done
  mapfile -t answers < <(env -i PATH="$PATH" LANG="$loc" "$tool" "${texts[@]}")
  seen=""
  for i in 0 1; do
    class=${answers[$i]%% *}
    perText[$class]=$((${perText[$class]:-0} + 1))
    case " $seen " in *" $class "*) ;; *) seen="$seen $class"; perLocale[$class]=$((${perLocale[$class]:-0} + 1)) ;; esac
  done
  [ "${answers[2]%% *}" = forms-read-back ] || formsBad=$((formsBad + 1))
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$loc" "${texts[0]#*=}" "${answers[0]}" "${texts[1]#*=}" "${answers[1]}" "${answers[2]}" >> "$details"
done
echo "locales: $(locale -a | wc -l)"
for class in right other refused; do
  printf '%-8s locales %4d   texts %4d\n' "$class" "${perLocale[$class]:-0}" "${perText[$class]:-0}"
done
echo "locales whose written date or tooltip form does not read back: $formsBad"
