#!/usr/bin/env bash
# Debian's source package of GeographicLib, unpacked where the mingw preset compiles it from
# (build/third_party/geographiclib, or the folder given): Debian has no mingw package of it,
# and the Windows build cannot link Debian's Linux library. Does nothing when the sources are
# there already.
set -euo pipefail
cd "$(dirname "$0")/.."
dest=${1:-build/third_party/geographiclib}
[[ -f $dest/src/Geodesic.cpp ]] && exit 0

bash scripts/apt-source.sh geographiclib "$dest"
[[ -f $dest/src/Geodesic.cpp ]] || { echo "no src/Geodesic.cpp in Debian's geographiclib source" >&2; exit 1; }
echo "GeographicLib sources in $dest"
