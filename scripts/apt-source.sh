#!/usr/bin/env bash
# Unpacks Debian's source package PACKAGE into DEST (a folder that must not exist yet) through
# a private list of sources: the deb-src twins of the archives apt already uses, kept in a
# temporary folder with their own package lists, so that nothing is left in /etc/apt.
#
#     bash scripts/apt-source.sh PACKAGE DEST
set -euo pipefail
package=$1
dest=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-apt-source.XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"  # apt fetches as its own user, _apt, where it can
mkdir -p "$work/parts" "$work/lists/partial" "$work/unpack"
for f in /etc/apt/sources.list.d/*.sources; do
  [[ -f $f && $(basename "$f") != quorvane-deb-src-* ]] || continue
  sed 's/^Types: deb$/Types: deb-src/' "$f" >"$work/parts/$(basename "$f")"
done
if [[ -f /etc/apt/sources.list ]]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$work/parts/sources.list"
fi
options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$work/parts"
         -o "Dir::State::Lists=$work/lists" -o "Debug::NoLocking=1")
apt-get "${options[@]}" update -qq >/dev/null
(cd "$work/unpack" && apt-get "${options[@]}" source -qq "$package" >/dev/null 2>&1) || {
  echo "apt-get source $package failed (is dpkg-dev installed?)" >&2
  exit 1
}
unpacked=$(find "$work/unpack" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
[[ -n $unpacked ]] || { echo "apt-get source $package unpacked nothing" >&2; exit 1; }
mkdir -p "$(dirname "$dest")"
mv "$unpacked" "$dest"
