#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds Orvanne and runs every test: the
# unit and widget tests and the end-to-end tests of the real program in a virtual X server,
# clang-tidy over the sources, then the unit and widget tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer, after a bounded fuzzing run of the settings file, the date
# and time texts and the readout. At its end, pass or fail, it prints each step's wall and
# CPU seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

# The CPU seconds (user + sys) of the finished children of this shell, from the builtin
# `times`, which runs here and not in a subshell (a subshell's children start at zero).
timesfile=$(mktemp)
child_cpu() {
  awk 'NR == 2 { t = 0; for (i = 1; i <= 2; i++) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] }
                 printf "%.1f", t }' "$timesfile"
}
steps=()
failed=
report() {
  local status=$?
  rm -f "$timesfile"
  [ ${#steps[@]} -gt 0 ] || exit "$status"
  echo
  printf '%-26s %9s %9s\n' step "wall s" "CPU s"
  printf '%s\n' "${steps[@]}"
  [ -z "$failed" ] || echo "($failed failed; the steps after it did not run)"
  exit "$status"
}
trap report EXIT
# step NAME COMMAND...: runs the command and keeps its wall and CPU seconds for the table.
step() {
  local name=$1 t0 c0 c1
  shift
  failed=$name
  t0=$EPOCHREALTIME
  times >"$timesfile"
  c0=$(child_cpu)
  "$@"
  times >"$timesfile"
  c1=$(child_cpu)
  failed=
  steps+=("$(awk -v n="$name" -v w="$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')" \
    -v c="$(awk -v a="$c0" -v b="$c1" 'BEGIN { print b - a }')" \
    'BEGIN { printf "%-26s %9.1f %9.1f", n, w, c }')")
}
# After one parallel ctest run: per label, the sum of its tests' own seconds, from ctest's
# "Label Time Summary" (tests run side by side, and a test may carry two labels, so these
# add up to more than the run's wall time; the run's CPU is on its own line).
label_times() {
  local line
  while IFS= read -r line; do steps+=("$line"); done < <(awk '
    /^Label Time Summary:/ { on = 1; next }
    on && NF == 0 { exit }
    on { sub(/^\(/, "", $5); printf "  ctest -L %-15s %9.1f %9s  (%s tests, summed)\n", $1, $3, "-", $5 }' "$1")
}

# The labels say what they promise, for the quick preset leaves out what carries soak, e2e or
# package: each rule is LABEL:PATTERN, and every test whose name matches the pattern must
# carry the label (and some test must match). No test goes without a label at all.
check_labels() {
  local preset=$1 all rule label wanted have missing
  names() { ctest --preset "$preset" -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p'; }
  all=$(names)
  for rule in 'soak:^CoreSoak\.' 'soak:^e2e_soak$' 'e2e:^e2e_' 'e2e:^qtwindow_.*_session$' \
              'package:^packaging\.deb_contents$'; do
    label=${rule%%:*}
    wanted=$(grep -E "${rule#*:}" <<<"$all") ||
      { echo "labels: no test matches ${rule#*:}" >&2; return 1; }
    have=$(names -L "^${label}\$")
    if missing=$(grep -vxF -f <(echo "$have") <<<"$wanted"); then
      echo "labels: without the label $label:" "${missing//$'\n'/ }" >&2
      return 1
    fi
  done
  missing=$(names -LE .)
  [ -z "$missing" ] || { echo "labels: without any label:" "${missing//$'\n'/ }" >&2; return 1; }
  echo "labels: soak $(names -L '^soak$' | wc -l), e2e $(names -L '^e2e$' | wc -l)," \
    "package $(names -L '^package$' | wc -l) tests; none unlabelled"
}

step deps bash scripts/deps.sh test
# Cheap, so first: an unformatted file fails before anything is built.
step format bash scripts/format.sh --check
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The benchmarks are built, not run: a change to an interface they use must still compile.
step configure cmake --preset default -DORVANNE_BENCH=ON >/dev/null
step build cmake --build --preset default -j "$jobs"
step labels check_labels default
step ctest ctest --preset default -j "$jobs" --output-log build/default/ctest.log
label_times build/default/ctest.log
step clang-tidy bash scripts/tidy.sh build/default "$jobs"

# Each parser and the readout under libFuzzer, a minute each, checking properties.
step fuzz bash scripts/fuzz.sh 60

step "sanitize configure" cmake --preset sanitize >/dev/null
step "sanitize build" cmake --build --preset sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  step "sanitize ctest" ctest --preset sanitize -j "$jobs" -LE e2e
