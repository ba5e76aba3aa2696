#!/usr/bin/env bash
# Unpacks Debian's source package PACKAGE into DEST (replaced if it exists) through a private
# list of sources: the deb-src twins of the archives apt already uses for binary packages, kept
# with their own package lists in a temporary folder, so that the machine's apt configuration
# stays as it was and no root is needed.
#
#     bash scripts/apt-source.sh PACKAGE DEST
set -euo pipefail
package=$1
dest=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-apt-source.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/parts" "$work/lists/partial" "$work/unpack"
lists=/etc/apt/sources.list.d
for f in "$lists"/*.sources; do
  # Copies of deb-src entries that earlier versions of these scripts left are the same archives.
  [[ -f $f && $(basename "$f") != quorvane-deb-src-* ]] || continue
  grep -Eq '^Types:.*\bdeb\b' "$f" || continue
  sed -E 's/^Types:.*$/Types: deb-src/' "$f" >"$work/parts/$(basename "$f")"
done
touch "$work/parts/from-list.list"
for f in /etc/apt/sources.list "$lists"/*.list; do
  [[ -f $f ]] || continue
  sed -n 's/^deb /deb-src /p' "$f" >>"$work/parts/from-list.list"
done

options=(
  -o "Dir::Etc::SourceList=$work/parts/from-list.list"
  -o "Dir::Etc::SourceParts=$work/parts"
  -o "Dir::State::Lists=$work/lists"
  -o "Dir::Cache::pkgcache="
  -o "Dir::Cache::srcpkgcache="
  -o "APT::Sandbox::User=$(id -un)"
)
apt-get "${options[@]}" update -qq >"$work/update.log" 2>&1 || {
  cat "$work/update.log" >&2
  echo "apt-get update of the deb-src lists failed" >&2
  exit 1
}
(cd "$work/unpack" && apt-get "${options[@]}" source -qq "$package" >"$work/source.log" 2>&1) || {
  cat "$work/source.log" >&2
  echo "apt-get source $package failed (is dpkg-dev installed?)" >&2
  exit 1
}
unpacked=$(find "$work/unpack" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
[[ -n $unpacked ]] || { echo "apt-get source $package unpacked nothing" >&2; exit 1; }
mkdir -p "$(dirname "$dest")"
rm -rf "$dest"
mv "$unpacked" "$dest"
