#!/usr/bin/env bash
# Distance and heading beside pyhamtools on 10,000 random locator pairs: builds the figures
# tool optimised, then runs bench/geo_pyhamtools.py under Debian's python3, the one pyhamtools
# is installed for. Not part of the test command. The library's calls one by one are in the
# benchmarks (quorvane_benchmarks --benchmark_filter='BM_(Locator|Position|Wgs84|Sphere|Sun|Band)').
#
#     bash bench/geo.sh [PAIRS]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh cmake ninja-build g++ python3 python3-pyhamtools \
  libgeographiclib-dev libbenchmark-dev

build=${QUORVANE_GEO_BUILD_DIR:-build/geo-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF \
  -DQUORVANE_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target quorvane_geo_figures >/dev/null

/usr/bin/python3 bench/geo_pyhamtools.py --figures "$build/quorvane_geo_figures" "$@"
