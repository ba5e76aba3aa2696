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
bash scripts/run-fuzzer.sh clublog_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 16384 "$work"
