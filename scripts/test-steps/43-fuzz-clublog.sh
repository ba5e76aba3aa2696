# The dated engine's fuzz target: arbitrary bytes as a call and a contact time, resolved over the
# fixture, and as Club Log data (plain or gzipped) that, when it loads, resolves its own calls.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Seeds: the unit tests' cut of Club Log's data, plain and gzipped, and a call and a time.
python3 -c '
import sys
header = open(sys.argv[1], encoding="utf-8").read()
start = header.index("R\"xml(") + 6
open(sys.argv[2], "w", encoding="utf-8", newline="\n").write(header[start:header.index(")xml\"")])
' src/clublog/clublog_test_data.h "$work/fixture.xml"
gzip -c "$work/fixture.xml" >"$work/fixture.xml.gz"
printf 'KH6ABC/4' >"$work/area-digit"
printf '20140412 083004' >"$work/when"
bash scripts/run-fuzzer.sh clublog_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 16384 "$work"
