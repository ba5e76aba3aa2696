#!/usr/bin/env bash
# Debian's source package of pugixml, unpacked where the mingw preset compiles it from
# (build/third_party/pugixml, or the folder given): the Windows build cannot link Debian's
# Linux library. apt-get source needs a deb-src entry; when the machine has none, one of our
# own is written beside its deb entries, for the same archives. Does nothing when the sources
# are there already.
set -euo pipefail
cd "$(dirname "$0")/.."
dest=${1:-build/third_party/pugixml}
[[ -f $dest/src/pugixml.cpp ]] && exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
lists=/etc/apt/sources.list.d
if ! grep -Eqs '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list "$lists"/*.list "$lists"/*.sources; then
  echo "Adding deb-src entries for the archives apt already uses"
  for f in "$lists"/*.sources; do
    [[ -f $f ]] || continue
    sed 's/^Types: deb$/Types: deb-src/' "$f" | $sudo tee "$lists/quorvane-deb-src-$(basename "$f")" >/dev/null
  done
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee "$lists/quorvane-deb-src.list" >/dev/null
  fi
  $sudo apt-get update -qq
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-pugixml.XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get source -qq pugixml >/dev/null 2>&1) || {
  echo "apt-get source pugixml failed (is dpkg-dev installed?)" >&2
  exit 1
}
unpacked=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'pugixml-*' | head -n 1)
[[ -f $unpacked/src/pugixml.cpp ]] || { echo "no src/pugixml.cpp in Debian's pugixml source" >&2; exit 1; }
mkdir -p "$(dirname "$dest")"
rm -rf "$dest"
mv "$unpacked" "$dest"
echo "pugixml sources in $dest"
