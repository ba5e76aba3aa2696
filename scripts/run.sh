#!/usr/bin/env bash
# Builds Quorvane and starts it on the shipped prefix data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target quorvane >/dev/null
cd data
exec ../build/default/quorvane "$@"
