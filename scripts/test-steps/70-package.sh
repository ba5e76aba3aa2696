# The Debian packages: built as scripts/package.sh builds them, checked by lintian, installed on
# this machine with apt, tried from empty folders (the commands; a C and a C++ program built
# against the installed -dev package; the Python module with Debian's python3), then purged, and
# every file of theirs checked gone. It installs into the system, so it needs root (or sudo); CI
# runs it on a machine of its own.
set -euo pipefail

mapfile -t debs < <(bash scripts/package.sh)
packages=()
for deb in "${debs[@]}"; do
  packages+=("$(dpkg-deb --field "$deb" Package)")
  echo "--- $deb"
  dpkg-deb --info "$deb" | sed -n 's/^ \(Depends\|Installed-Size\|Version\):/  &/p'
done
for want in quorvane libquorvane-dev python3-quorvane; do
  [[ " ${packages[*]} " == *" $want "* ]] || { echo "no $want package was built" >&2; exit 1; }
done
# The runtime package is named after the library's SONAME, and carries the shlibs file that
# programs built against it take their dependency from.
runtime=$(printf '%s\n' "${packages[@]}" | grep -E '^libquorvane[0-9]+$' || true)
[[ -n $runtime ]] || { echo "no libquorvane<N> package was built" >&2; exit 1; }
runtime_deb=$(printf '%s\n' "${debs[@]}" | grep "/${runtime}_")
soname=$(dpkg-deb --fsys-tarfile "$runtime_deb" | tar -t | sed -n 's|.*/\(libquorvane\.so\.[0-9]*\)$|\1|p')
if [[ $soname != "libquorvane.so.${runtime#libquorvane}" ]]; then
  echo "$runtime holds ${soname:-no libquorvane.so.N}, not its SONAME's link" >&2
  exit 1
fi
shlibs=$(dpkg-deb --info "$runtime_deb" shlibs)
if ! grep -q "^libquorvane ${runtime#libquorvane} $runtime " <<<"$shlibs"; then
  echo "$runtime has no shlibs file naming itself" >&2
  exit 1
fi

echo "--- lintian"
# Errors fail the step; warnings and notes are shown.
lintian --fail-on error --info "${debs[@]}"

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ -n $status && $status != *not-installed ]]; then
    echo "A $package package is installed on this machine already; this step installs and" \
         "removes its own. Remove it first: apt-get purge $package ($status)" >&2
    exit 1
  fi
done

# Every file and every directory that the packages hold and the system did not have before: the
# shared folders (/usr/bin, /usr/include, ...) are the system's.
mapfile -t owned < <(for deb in "${debs[@]}"; do dpkg-deb --fsys-tarfile "$deb" | tar -t; done |
  sed 's|^\./|/|; s|/$||' | grep -Ev '^/?$' | sort -u |
  while read -r path; do [[ -e $path || -L $path ]] || echo "$path"; done)

work=$(mktemp -d)
purge() {
  $sudo apt-get purge -y -qq -o DPkg::Lock::Timeout=300 "${packages[@]}" >/dev/null
}
cleanup() {
  purge
  rm -rf "$work"
}
echo "--- apt-get install ${packages[*]}"
trap cleanup EXIT
$sudo apt-get install -y -qq -o DPkg::Lock::Timeout=300 "${debs[@]/#/$PWD/}" >/dev/null

echo "--- the installed commands, from empty folders"
QUORVANE_DATA_DIR=/usr/share/quorvane python3 tests/package/installed_test.py -v

echo "--- a C program through pkg-config and a C++ one through find_package, against libquorvane-dev"
# shellcheck disable=SC2046  # the flags are words
cc -std=c99 -Wall -Wextra -Werror $(pkg-config --cflags quorvane) tests/library/answers.c \
  $(pkg-config --libs quorvane) -o "$work/answers_c"
# Outputs are taken whole before grep -q looks at them: grep leaving early would fail the pipe.
loaded=$(ldd "$work/answers_c")
if ! grep -Eq "libquorvane\.so\.${runtime#libquorvane} => (/usr)?/lib/" <<<"$loaded"; then
  printf 'the C program does not load the installed libquorvane:\n%s\n' "$loaded" >&2
  exit 1
fi
expected_c=$'DL1ABC\t230\tFed. Rep. of Germany\tFEDERAL REPUBLIC OF GERMANY\tEU\t14\t28\t51.00\t10.00
W1AW/MM\t0\tMaritime Mobile\t\t\t0\t0\t0.00\t0.00
QQ1ABC'
got=$(cd "$work" && ./answers_c /usr/share/quorvane/cty.csv DL1ABC W1AW/MM QQ1ABC)
if [[ $got != "$expected_c" ]]; then
  printf 'The C program answered\n%s\ninstead of\n%s\n' "$got" "$expected_c" >&2
  exit 1
fi
cmake -S tests/library/cpp_program -B "$work/cpp" -G Ninja >/dev/null
cmake --build "$work/cpp" >/dev/null
expected_cpp=$'DL1ABC\t230\tFed. Rep. of Germany\tEU\t14\t28\nQQ1ABC\t0\t\t\t0\t0'
for program in answers_shared answers_static; do
  got=$(cd "$work" && "$work/cpp/$program" /usr/share/quorvane/cty.csv DL1ABC QQ1ABC | head -n 2)
  if [[ $got != "$expected_cpp" ]]; then
    printf '%s answered\n%s\ninstead of\n%s\n' "$program" "$got" "$expected_cpp" >&2
    exit 1
  fi
done

echo "--- the Python module, with Debian's python3, from an empty folder"
module=$(cd "$work" && /usr/bin/python3 -c 'import quorvane; print(quorvane.__file__)')
if [[ $module != /usr/lib/python3/dist-packages/quorvane.* ]]; then
  echo "python3 imported quorvane from $module, not from python3-quorvane" >&2
  exit 1
fi
# With no path it searches as the commands do, which for /usr/bin/python3 ends in the commands'
# package's data.
found=$(cd "$work" && XDG_DATA_HOME=$work/nothing /usr/bin/python3 -c \
  'import quorvane; print(quorvane.CtyData().version)')
expected_version=$(sed -n 's/.*=VER\([0-9]\{8\}\).*/\1/p' /usr/share/quorvane/cty.csv | head -n 1)
if [[ -z $expected_version || $found != *"$expected_version"* ]]; then
  echo "quorvane.CtyData() read version $found, not the installed data's $expected_version" >&2
  exit 1
fi
python3 tests/clublog/write_fixture.py src/clublog/clublog_test_data.h "$work/cty.xml"
source_dir=$PWD
(cd "$work" && env -u PYTHONPATH /usr/bin/python3 "$source_dir/tests/library/same_answers.py" \
  /usr/bin/quorvane-lookup "$work/answers_c" /usr/share/quorvane/cty.csv "$work/cty.xml")

echo "--- apt-get purge ${packages[*]}"
trap - EXIT
purge
rm -rf "$work"
left=()
for path in "${owned[@]}"; do
  [[ -e $path || -L $path ]] && left+=("$path")
done
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ -n $status && $status != *not-installed ]]; then
    left+=("$package itself, in dpkg's database ($status)")
  fi
done
if ((${#left[@]})); then
  printf 'Left behind after purging: %s\n' "${left[@]}" >&2
  exit 1
fi
echo "packages: ${packages[*]} installed, tried and purged; nothing of their ${#owned[@]} new paths left"
