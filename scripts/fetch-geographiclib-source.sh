#!/usr/bin/env bash
# Debian's source package of GeographicLib, unpacked where the mingw preset compiles it from
# (build/third_party/geographiclib, or the folder given): Debian has no mingw package of it,
# and the Windows build cannot link Debian's Linux library. The deb-src entries apt-get source
# needs are written to a private list of our own, for the same archives the machine's deb
# entries name, with a private index folder: the machine's apt configuration stays as it was,
# and no root is needed. Does nothing when the sources are there already.
set -euo pipefail
cd "$(dirname "$0")/.."
dest=${1:-build/third_party/geographiclib}
[[ -f $dest/src/Geodesic.cpp ]] && exit 0

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-geographiclib.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/parts" "$work/lists/partial" "$work/source"

lists=/etc/apt/sources.list.d
for f in "$lists"/*.sources; do
  [[ -f $f ]] || continue
  # Only the archives apt already uses for binary packages; our own deb-src copies, if an
  # earlier script left any, are the same archives again.
  grep -Eq '^Types:(.* )?deb( |$)' "$f" || continue
  sed -E 's/^Types:.*$/Types: deb-src/' "$f" >"$work/parts/$(basename "$f")"
done
for f in /etc/apt/sources.list "$lists"/*.list; do
  [[ -f $f ]] || continue
  sed -n 's/^deb /deb-src /p' "$f" >>"$work/parts/from-list.list"
done

apt_private=(
  -o "Dir::Etc::SourceList=$work/parts/from-list.list"
  -o "Dir::Etc::SourceParts=$work/parts"
  -o "Dir::State::Lists=$work/lists"
  -o "Dir::Cache::pkgcache="
  -o "Dir::Cache::srcpkgcache="
  -o "APT::Sandbox::User=$(id -un)"
)
touch "$work/parts/from-list.list"
apt-get "${apt_private[@]}" update -qq >"$work/update.log" 2>&1 || {
  cat "$work/update.log" >&2
  echo "apt-get update of the deb-src lists failed" >&2
  exit 1
}
(cd "$work/source" && apt-get "${apt_private[@]}" source -qq geographiclib >"$work/source.log" 2>&1) || {
  cat "$work/source.log" >&2
  echo "apt-get source geographiclib failed (is dpkg-dev installed?)" >&2
  exit 1
}
unpacked=$(find "$work/source" -mindepth 1 -maxdepth 1 -type d -name 'geographiclib-*' | head -n 1)
[[ -n $unpacked && -f $unpacked/src/Geodesic.cpp ]] || {
  echo "no src/Geodesic.cpp in Debian's geographiclib source" >&2
  exit 1
}
mkdir -p "$(dirname "$dest")"
rm -rf "$dest"
mv "$unpacked" "$dest"
echo "GeographicLib sources in $dest"
