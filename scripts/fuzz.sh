#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on)
# and runs each for a bounded time from the seed corpus kept in fuzz/corpus. A broken
# property or a sanitizer finding stops the run; the input that did it is left in
# build/fuzz/artifacts and should be added to fuzz/corpus/<target>/ as a regression case,
# which the normal test build then replays.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-${ORVANNE_FUZZ_SECONDS:-60}}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings datetext readout)

build=build/fuzz
CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANNE_WITH_QT=OFF -DORVANNE_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

declare -A max_len=([settings]=8192 [datetext]=256 [readout]=64)
mkdir -p "$build/artifacts"
summary=()
for name in "${targets[@]}"; do
  work="$build/corpus/$name"
  mkdir -p "$work"
  log="$build/fuzz_$name.log"
  echo "fuzz_$name: ${seconds}s"
  # New inputs go to the scratch folder; the kept seeds are only read.
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len="${max_len[$name]}" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/${name}-" "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    tail -n 40 "$log"
    grep -E 'PROPERTY BROKEN|ERROR: |runtime error' "$log" | head -n 5 >&2 || true
    echo "fuzz_$name FAILED: the input is in $build/artifacts/ (copy it to fuzz/corpus/$name/)" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  summary+=("fuzz_$name: $runs executions in ${seconds}s, corpus $(ls "$work" | wc -l) found + $(ls "fuzz/corpus/$name" | wc -l) kept")
done
printf '%s\n' "${summary[@]}"
