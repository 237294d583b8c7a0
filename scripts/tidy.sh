#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over our sources in the compile commands of a
# build, Qt's generated files left out, and fails on any finding.
# Usage: scripts/tidy.sh [build folder, default build/default] [jobs, default 2]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/default}
jobs=${2:-2}
[ -f "$build/compile_commands.json" ] ||
  { echo "no $build/compile_commands.json: run cmake --preset default first" >&2; exit 2; }
tidy=$(command -v run-clang-tidy-14 || command -v run-clang-tidy) ||
  { echo "run-clang-tidy is missing: bash scripts/deps.sh test" >&2; exit 2; }

# Only the files under these folders: moc and rcc output lives in the build folder.
"$tidy" -p "$build" -j "$jobs" -quiet "^$PWD/(src|tests|fuzz|bench)/" >"$build/tidy.log" 2>&1 || {
  grep -E 'warning:|error:' "$build/tidy.log" | sort -u >&2 || cat "$build/tidy.log" >&2
  echo "clang-tidy found the above (full output in $build/tidy.log)" >&2
  exit 1
}
echo "clang-tidy: no findings"
