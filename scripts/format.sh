#!/usr/bin/env bash
# Formats the tracked C and C++ sources with .clang-format, in place; with --check it only
# lists the files that would change and fails if there are any.
# Usage: scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format-14 || command -v clang-format) ||
  { echo "clang-format is missing: bash scripts/deps.sh test" >&2; exit 2; }
mapfile -t files < <(git ls-files -- '*.c' '*.cpp' '*.h')

if [ "${1:-}" != --check ]; then
  "$format" -i --style=file "${files[@]}"
  exit 0
fi
unformatted=()
for file in "${files[@]}"; do
  "$format" --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
[ ${#unformatted[@]} -eq 0 ] && exit 0
printf '%s\n' "${unformatted[@]}"
echo "${#unformatted[@]} file(s) not formatted: run bash scripts/format.sh" >&2
exit 1
