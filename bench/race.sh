#!/usr/bin/env bash
# The race against pyhamtools: installs what it needs with apt-get (Debian's cty data and call
# list, pyhamtools), builds quorvane-lookup and the converter optimised, and runs bench/race.py
# under Debian's python3, the one pyhamtools is installed for. Not part of the test command.
#
#     bash bench/race.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh cmake ninja-build g++ python3 hamradio-files python3-pyhamtools

build=${QUORVANE_RACE_BUILD_DIR:-build/race}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF \
  -DQUORVANE_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target quorvane-lookup quorvane-cty-convert >/dev/null

/usr/bin/python3 bench/race.py --lookup "$build/quorvane-lookup" \
  --converter "$build/quorvane-cty-convert" "$@"

# The dated mode, on Club Log's file of 2014 beside the repository (../shared/data).
clublog=../shared/data/clublog-cty-20140412.xml
if [[ -f $clublog ]]; then
  /usr/bin/python3 bench/race_clublog.py --lookup "$build/quorvane-lookup" --clublog "$clublog"
else
  echo "no $clublog: the dated race is left out"
fi
