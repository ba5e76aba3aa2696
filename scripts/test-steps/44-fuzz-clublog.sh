# The dated engine's fuzz target: arbitrary bytes as a call and a contact time, resolved over the
# fixture, and as Club Log data (plain or gzipped) that, when it loads, resolves its own calls.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Seeds: the unit tests' cut of Club Log's data, plain and gzipped, and a call and a time.
python3 tests/clublog/write_fixture.py src/clublog/clublog_test_data.h "$work/fixture.xml"
gzip -c "$work/fixture.xml" >"$work/fixture.xml.gz"
printf 'KH6ABC/4' >"$work/area-digit"
printf '20140412 083004' >"$work/when"
# Crafted tables: records that hold at no time, and more records for one call than are kept.
{
  printf '<clublog><entities><entity><adif>291</adif><name>USA</name></entity></entities><prefixes>'
  printf '<prefix><call>K</call><adif>291</adif><start>2012-01-01T00:00:00+00:00</start><end>2011-01-01T00:00:00+00:00</end></prefix>'
  for _ in $(seq 257); do printf '<prefix><call>K</call></prefix>'; done
  printf '</prefixes></clublog>'
} >"$work/crafted.xml"
bash scripts/run-fuzzer.sh clublog_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 16384 "$work"
