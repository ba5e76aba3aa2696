#!/usr/bin/env bash
# Installs, with apt-get, whatever a fresh Debian machine lacks for Quorvane:
#   install-deps.sh run         only what building and running the native program needs;
#   install-deps.sh [test]      everything the test command needs as well (the default);
#   install-deps.sh package...  the packages named (other scripts name what they need).
# Does nothing when everything is there already.
set -euo pipefail

run_packages=(cmake ninja-build g++ libpugixml-dev zlib1g-dev libcurl4-openssl-dev pybind11-dev
              python3-dev pkgconf libgeographiclib-dev)
test_packages=(
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  tmux python3 python3-pytest
  hamradio-files
  g++-mingw-w64-x86-64 wine libz-mingw-w64-dev
  dpkg-dev lintian man-db
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) packages=("$@") ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
    "${missing[@]}" >/dev/null
fi

# The Windows build compiles pugixml and GeographicLib from Debian's source packages.
if [[ "${1:-test}" == test ]]; then
  bash "$(dirname "$0")/fetch-pugixml-source.sh"
  bash "$(dirname "$0")/fetch-geographiclib-source.sh"
fi
