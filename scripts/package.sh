#!/usr/bin/env bash
# Builds the Debian packages of Quorvane from the sources: installs what the machine lacks, makes
# a release build for /usr with Debian's build flags, and packs it with CPack. Prints the paths of
# the packages, one a line (build/deb/<package>_<version>_<architecture>.deb): quorvane (the
# commands), libquorvane<N> (the shared library), libquorvane-dev and python3-quorvane.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run >&2
bash scripts/install-deps.sh dpkg-dev >&2

build_dir=${QUORVANE_DEB_BUILD_DIR:-build/deb}
# Debian's flags for packages: all the hardening, and no build paths in the binaries.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >&2
cmake --build "$build_dir" >&2
rm -f "$build_dir"/*.deb
(cd "$build_dir" && cpack -G DEB >&2)
ls "$build_dir"/*.deb
