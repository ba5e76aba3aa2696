#!/usr/bin/env bash
# Builds Quorvane and starts it on the shipped prefix data. Only the program is built, in a
# folder of its own and without the tests, so nothing but a compiler and CMake is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
echo "Building Quorvane in build/run (the first build takes about a minute)..."
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF >/dev/null
cmake --build build/run --target quorvane
echo "Starting Quorvane on data/Prefix.txt; an empty entry ends it."
cd data
exec ../build/run/quorvane "$@"
