# The library as a logger gets it: a plain build with the tests off, installed into a temporary
# prefix; against the installed files only, a C program built through pkg-config and a C++
# program through find_package (shared and static), run on the shipped cty.csv; then one table
# of calls answered alike by quorvane-lookup --fields, the C API and the installed Python module.
set -euo pipefail
bash scripts/install-deps.sh pkgconf pybind11-dev python3-dev >&2

build=${QUORVANE_LIBRARY_BUILD_DIR:-build/library}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(dirname "$(find "$prefix" -name libquorvane.so -print -quit)")
echo "--- installed: $(cd "$prefix" && find . -path ./share -prune -o -type f -print | grep -E 'quorvane|include' | grep -Ev '(bin|libexec)/' | sort | tr '\n' ' ')"
soname=$(readelf -d "$libdir/libquorvane.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[[ $soname == libquorvane.so.* ]] || { echo "no SONAME on libquorvane.so" >&2; exit 1; }
# Only the API's names leave the shared library.
stray=$(nm -D --defined-only "$libdir/libquorvane.so" | awk '{print $3}' |
  grep -Ev '^(quorvane_|_ZN8quorvane4Data|_ZN8quorvane9ParseTime|_ZN8quorvane3geo|_ZNK8quorvane4Data|_ZTIN8quorvane4DataE|_ZTSN8quorvane4DataE|_ZTVN8quorvane4DataE)' || true)
if [[ -n $stray ]]; then
  echo "libquorvane.so exports more than the API:" $stray >&2
  exit 1
fi

expected_cty=$'DL1ABC\t230\tFed. Rep. of Germany\tFEDERAL REPUBLIC OF GERMANY\tEU\t14\t28\t51.00\t10.00
W1AW/MM\t0\tMaritime Mobile\t\t\t0\t0\t0.00\t0.00
QQ1ABC
JO62qm>FN31pr\t6243.96\t296.12\t6226.64
JO62qm>FN3\tno path'
export LD_LIBRARY_PATH=$libdir
export PKG_CONFIG_PATH=$libdir/pkgconfig
# shellcheck disable=SC2046  # the flags are words
cc -std=c99 -Wall -Wextra -Werror $(pkg-config --cflags quorvane) tests/library/answers.c \
  $(pkg-config --libs quorvane) -o "$work/answers_c"
got=$("$work/answers_c" data/cty.csv DL1ABC W1AW/MM QQ1ABC 'JO62qm>FN31pr' 'JO62qm>FN3')
if [[ $got != "$expected_cty" ]]; then
  printf 'The C program answered\n%s\ninstead of\n%s\n' "$got" "$expected_cty" >&2
  exit 1
fi

cmake -S tests/library/cpp_program -B "$work/cpp" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/cpp" >/dev/null
expected_cpp=$'DL1ABC\t230\tFed. Rep. of Germany\tEU\t14\t28
QQ1ABC\t0\t\t\t0\t0
version '"$(sed -n 's/.*=VER\([0-9]\{8\}\).*/\1/p' data/cty.csv | head -n 1)"$'
JO62qm\t52.5208\t13.3750\t20m'
for program in answers_shared answers_static; do
  got=$("$work/cpp/$program" data/cty.csv DL1ABC QQ1ABC)
  if [[ $got != "$expected_cpp" ]]; then
    printf '%s answered\n%s\ninstead of\n%s\n' "$program" "$got" "$expected_cpp" >&2
    exit 1
  fi
done
echo "library: C through pkg-config and C++ through find_package (shared and static) answered"

python3 tests/clublog/write_fixture.py src/clublog/clublog_test_data.h "$work/cty.xml"
PYTHONPATH=$prefix/lib/python3/dist-packages /usr/bin/python3 tests/library/same_answers.py \
  "$build/quorvane-lookup" "$work/answers_c" data/cty.csv "$work/cty.xml"

# Taken into a logger's project with add_subdirectory: its programs link quorvane::quorvane, and
# its own install puts in the shared library and nothing else of Quorvane's (no commands, data,
# manual pages, documents or Python module); with QUORVANE_INSTALL also the files a build
# against it needs.
for install_too in OFF ON; do
  sub=$work/subproject-$install_too
  cmake -S tests/library/subproject -B "$sub/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUORVANE_SOURCE_DIR="$PWD" -DQUORVANE_INSTALL=$install_too >/dev/null
  cmake --build "$sub/build" >/dev/null
  cmake --install "$sub/build" --prefix "$sub/prefix" >/dev/null
  installed=$(cd "$sub/prefix" && find . \( -type f -o -type l \) | sed 's#^\./##' |
    sed -E 's#lib/[^/]*-linux-gnu/#lib/#; s#\.so\.[0-9.]+$#.so.N#' | sort | tr '\n' ' ')
  expected="bin/answers_c bin/answers_cpp lib/libquorvane.so.N lib/libquorvane.so.N "
  if [[ $install_too == ON ]]; then
    expected="bin/answers_c bin/answers_cpp $(cd include && find quorvane -type f | sed 's#^#include/#' |
      sort | tr '\n' ' ')lib/cmake/quorvane/FindGeographicLib.cmake lib/cmake/quorvane/quorvaneConfig.cmake lib/cmake/quorvane/quorvaneConfigVersion.cmake lib/cmake/quorvane/quorvaneTargets-release.cmake lib/cmake/quorvane/quorvaneTargets.cmake lib/libquorvane.a lib/libquorvane.so lib/libquorvane.so.N lib/libquorvane.so.N lib/pkgconfig/quorvane.pc "
  fi
  if [[ $installed != "$expected" ]]; then
    printf 'add_subdirectory with QUORVANE_INSTALL=%s installed\n%s\ninstead of\n%s\n' \
      "$install_too" "$installed" "$expected" >&2
    exit 1
  fi
  got=$("$sub/prefix/bin/answers_c" data/cty.csv DL1ABC | cut -f 1-3)
  if [[ $got != $'DL1ABC\t230\tFed. Rep. of Germany' ]]; then
    echo "the subproject's C program answered: $got" >&2
    exit 1
  fi
done
echo "library: taken in with add_subdirectory, installs the library alone"
