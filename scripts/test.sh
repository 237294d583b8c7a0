#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds Orvanne and runs every test: the
# unit and widget tests and the end-to-end tests of the real program in a virtual X server,
# clang-tidy over the sources, then the unit and widget tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer, after a bounded fuzzing run of the settings file, the date
# and time texts and the readout.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh test
# Cheap, so first: an unformatted file fails before anything is built.
bash scripts/format.sh --check
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
bash scripts/tidy.sh build/default "$jobs"

# Each parser and the readout under libFuzzer, a minute each, checking properties.
bash scripts/fuzz.sh 60

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset sanitize -j "$jobs" -LE e2e
