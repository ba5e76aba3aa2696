# The Debian package: built as scripts/package.sh builds it, checked by lintian, installed on this
# machine with apt, tried from empty folders, then purged, and every file of it checked gone.
# It installs into the system, so it needs root (or sudo); CI runs it on a machine of its own.
set -euo pipefail

deb=$(bash scripts/package.sh)
echo "--- $deb"
dpkg-deb --info "$deb" | sed -n 's/^ \(Depends\|Installed-Size\|Version\):/  &/p'

echo "--- lintian"
# Errors fail the step; warnings and notes are shown.
lintian --fail-on error --info "$deb"

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
status=$(dpkg-query -W -f='${Status}' quorvane 2>/dev/null || true)
if [[ -n $status && $status != *not-installed ]]; then
  echo "A quorvane package is installed on this machine already; this step installs and" \
       "removes its own. Remove it first: apt-get purge quorvane ($status)" >&2
  exit 1
fi

# Every file and every directory of its own that the package holds.
mapfile -t owned < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' |
  grep -Ev '^/?$|^/usr(/(bin|libexec|share|share/doc|share/man|share/man/man1|share/lintian|share/lintian/overrides))?$')

purge() {
  $sudo apt-get purge -y -qq -o DPkg::Lock::Timeout=300 quorvane >/dev/null
}
echo "--- apt-get install $deb"
trap purge EXIT
$sudo apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$PWD/$deb" >/dev/null

echo "--- the installed commands, from empty folders"
QUORVANE_DATA_DIR=/usr/share/quorvane python3 tests/package/installed_test.py -v

echo "--- apt-get purge quorvane"
trap - EXIT
purge
left=()
for path in "${owned[@]}"; do
  [[ -e $path || -L $path ]] && left+=("$path")
done
status=$(dpkg-query -W -f='${Status}' quorvane 2>/dev/null || true)
if [[ -n $status && $status != *not-installed ]]; then
  left+=("the package itself, in dpkg's database ($status)")
fi
if ((${#left[@]})); then
  printf 'Left behind after purging quorvane: %s\n' "${left[@]}" >&2
  exit 1
fi
echo "package: installed, tried and purged; nothing of its ${#owned[@]} paths left"
