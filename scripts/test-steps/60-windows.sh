# The Windows build: cross-compiled with mingw-w64, then run under Wine: the unit tests with no
# terminal, the end-to-end suite and a probe of the console host in 60 x 25 tmux panes, and the
# release archive built and checked, its DLL through a C program built from the archive alone.
set -euo pipefail
build_dir=${QUORVANE_MINGW_BUILD_DIR:-build/mingw}
source_dir=$PWD

cmake --preset mingw -B "$build_dir" >/dev/null
cmake --build "$build_dir"

# One fresh Wine prefix for the whole step, and one wineserver kept running for every program
# started in it, so that only the first start pays for setting Wine up.
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-wine.XXXXXX")
export WINEPREFIX WINEDEBUG=-all
unpacked="" empty=""
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$unpacked" "$empty"
}
trap cleanup EXIT
wineserver -p
# No .NET or HTML engine is needed, and without these overrides wineboot would offer to
# install them.
WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
# No display either: with the null graphics driver the first program that looks for a window
# does not spend ten seconds trying to reach an X server.
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
# Wine's desktop goes away a while after the last program that used a window, and the next
# one waits some ten seconds for it to come back; a program kept open keeps it up.
wine explorer >/dev/null 2>&1 &

echo "--- unit tests under Wine"
set +e
(cd "$build_dir" && QUORVANE_SOURCE_DIR=$source_dir wine ./quorvane_tests.exe --gtest_brief=1 \
  </dev/null 2>&1) | tr -d '\r'
status=${PIPESTATUS[0]}
set -e
if ((status != 0)); then
  echo "unit tests under Wine failed (exit code $status)" >&2
  exit "$status"
fi

echo "--- quorvane-adif.exe on a CR LF log under Wine"
bash tests/adif/adif_e2e.sh wine "$source_dir/$build_dir/quorvane-adif.exe"

echo "--- quorvane-lookup.exe --clublog under Wine, on the unit tests' cut of Club Log's data"
bash tests/clublog/answers_under_emulator.sh wine "$build_dir/quorvane-lookup.exe"

echo "--- end-to-end suite and console probe under Wine, in tmux"
ctest --test-dir "$build_dir" -R '^(e2e|lookup_e2e|win32_console|http)\.wine$' --output-on-failure --no-tests=error

echo "--- release archive"
package_dir=$build_dir/package
rm -rf "$package_dir"
(cd "$build_dir" && cpack -G ZIP -B package >/dev/null)
archive=$(find "$package_dir" -maxdepth 1 -name 'quorvane-*-win64.zip' | head -n 1)
python3 tests/package/check_windows_zip.py "$archive" data

echo "--- the archive's quorvane-lookup.exe on its own cty.csv, started from an empty folder"
unpacked=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-zip.XXXXXX")
empty=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-empty.XXXXXX")
python3 -m zipfile -e "$archive" "$unpacked"
lookup_exe=$(find "$unpacked" -name quorvane-lookup.exe | head -n 1)
answer=$(cd "$empty" && wine "$lookup_exe" --cty W1AW/4 </dev/null | tr -d '\r')
if [[ "$answer" != $'W1AW/4\tUnited States' ]]; then
  printf 'the archive'"'"'s quorvane-lookup.exe --cty W1AW/4 answered: %s\n' "$answer" >&2
  exit 1
fi
echo "archive: quorvane-lookup --cty answers from the shipped cty.csv"

echo "--- a logger's C program against the archive's quorvane.dll, header and import library"
top=$(dirname "$lookup_exe")
# The DLL exports the API's names only, and needs no DLL but Windows' own.
exports=$(x86_64-w64-mingw32-objdump -p "$top/quorvane.dll" |
  sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | sed -n 's/^\s*\[ *[0-9]*\] //p')
stray=$(grep -Ev '^(quorvane_|_ZN8quorvane|_ZNK8quorvane|_ZT[IVS]N8quorvane)' <<<"$exports" || true)
if [[ -z $exports || -n $stray ]]; then
  printf 'quorvane.dll exports more than the API (or nothing): %s\n' "${stray:-none at all}" >&2
  exit 1
fi
imports=$(x86_64-w64-mingw32-objdump -p "$top/quorvane.dll" | sed -n 's/^\s*DLL Name: //p' |
  grep -Eiv '^(kernel32|msvcrt|user32|advapi32|ws2_32|shell32|ole32)\.dll$' || true)
if [[ -n $imports ]]; then
  echo "quorvane.dll needs DLLs that Windows does not have:" "$imports" >&2
  exit 1
fi
# Built from the archive's layout alone: its include/ and lib/ (where mingw's linker takes the
# import library before the static one), and the DLL found beside the program as Windows looks
# for it.
x86_64-w64-mingw32-gcc-posix -std=c99 -Wall -Wextra -Werror -I "$top/include" \
  tests/library/answers.c -L "$top/lib" -lquorvane -o "$top/answers.exe"
# (The whole output first: grep -q leaving early would fail the pipe.)
program_imports=$(x86_64-w64-mingw32-objdump -p "$top/answers.exe")
if ! grep -qi 'DLL Name: quorvane.dll' <<<"$program_imports"; then
  echo "the C program does not call quorvane.dll" >&2
  exit 1
fi
answer=$(cd "$top" && wine ./answers.exe cty.csv DL1ABC W1AW/MM QQ1ABC 'JO62qm>FN31pr' </dev/null |
  tr -d '\r')
expected=$'DL1ABC\t230\tFed. Rep. of Germany\tFEDERAL REPUBLIC OF GERMANY\tEU\t14\t28\t51.00\t10.00
W1AW/MM\t0\tMaritime Mobile\t\t\t0\t0\t0.00\t0.00
QQ1ABC
JO62qm>FN31pr\t6243.96\t296.12\t6226.64'
if [[ $answer != "$expected" ]]; then
  printf 'The C program against quorvane.dll answered\n%s\ninstead of\n%s\n' "$answer" \
    "$expected" >&2
  exit 1
fi
echo "archive: a C program through quorvane.dll answers from the shipped cty.csv"
