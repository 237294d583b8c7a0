#!/usr/bin/env bash
# Installs what is missing, builds Orvanne and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh build
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target orvanne
exec build/default/src/app/orvanne "$@"
