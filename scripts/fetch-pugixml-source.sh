#!/usr/bin/env bash
# Debian's source package of pugixml, unpacked where the mingw preset compiles it from
# (build/third_party/pugixml, or the folder given): the Windows build cannot link Debian's
# Linux library. Does nothing when the sources are there already.
set -euo pipefail
cd "$(dirname "$0")/.."
dest=${1:-build/third_party/pugixml}
[[ -f $dest/src/pugixml.cpp ]] && exit 0

# Earlier versions of this script left deb-src entries of their own in /etc/apt; apt-source.sh
# needs none.
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
if compgen -G "/etc/apt/sources.list.d/quorvane-deb-src*" >/dev/null; then
  $sudo rm -f /etc/apt/sources.list.d/quorvane-deb-src*
fi

bash scripts/apt-source.sh pugixml "$dest"
[[ -f $dest/src/pugixml.cpp ]] || { echo "no src/pugixml.cpp in Debian's pugixml source" >&2; exit 1; }
echo "pugixml sources in $dest"
