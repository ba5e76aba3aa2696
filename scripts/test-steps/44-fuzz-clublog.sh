# The dated engine's fuzz target: arbitrary bytes as a call and a contact time, resolved over the
# fixture, and as Club Log data (plain or gzipped) that, when it loads, resolves its own calls.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Seeds: a cut of the unit tests' Club Log data, a call and a time, records that hold at no time
# and more records for one call than are kept (src/clublog/seeds); and the unit tests' whole cut
# gzipped, made here as the repository keeps no binary seeds.
cp src/clublog/seeds/* "$work/"
python3 tests/clublog/write_fixture.py src/clublog/clublog_test_data.h "$work/fixture.xml"
gzip -c "$work/fixture.xml" >"$work/fixture.xml.gz"
rm "$work/fixture.xml"
bash scripts/run-fuzzer.sh clublog_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 16384 "$work"
