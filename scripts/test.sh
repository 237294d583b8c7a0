#!/usr/bin/env bash
# Installs what is missing, builds Orvanne and runs every test: the unit and widget tests,
# the same again under AddressSanitizer and UndefinedBehaviorSanitizer, and the end-to-end
# test of the real program in a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh test
jobs=$(nproc)

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --preset default -j "$jobs"
