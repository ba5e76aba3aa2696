#!/usr/bin/env bash
# quorvane-lookup --clublog on the unit tests' cut of Club Log's data, plain and gzipped, run
# through an emulator (wine): one call at two times, across the split of Czechoslovakia.
#
#     bash tests/clublog/answers_under_emulator.sh wine build/mingw/quorvane-lookup.exe
set -euo pipefail
emulator=$1
program=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-clublog.XXXXXX")
trap 'rm -rf "$work"' EXIT
python3 "$(dirname "$0")/write_fixture.py" src/clublog/clublog_test_data.h "$work/cty.xml"
gzip -c "$work/cty.xml" >"$work/cty.xml.gz"
expected=$(printf 'OK1ABC\t1990-06-01\tCZECHOSLOVAKIA\nOK1ABC\t2014-01-01\tCZECH REPUBLIC')
for file in cty.xml cty.xml.gz; do
  answer=$(printf 'OK1ABC\t1990-06-01\nOK1ABC\t2014-01-01\n' |
    "$emulator" "$program" --clublog "$work/$file" | tr -d '\r')
  if [[ "$answer" != "$expected" ]]; then
    printf '%s --clublog %s answered:\n%s\n' "$program" "$file" "$answer" >&2
    exit 1
  fi
  echo "$file: answered as expected"
done
