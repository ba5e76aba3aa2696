# The ADIF fuzz target: arbitrary bytes as a log, read, annotated and written back; the round
# trip must hold for every log the reader takes.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The seeds of src/adif/seeds (the first byte picks the read size): a log with a header and the
# oddities the round trip must keep (log), a mobile record (mobile), header text that shows an
# <EOR> with stray '<' between fields and after the last record (stray), a tag cut by the end of
# the log (cut), a header field longer than the log (longheader), a mobile record's stale COUNTRY
# removed between an open '<' and "r>", which must not join into a tag (joined), and the fields
# DISTANCE and BAND come from (geo). The fuzzer adds what it finds to a copy, never to the tree.
cp src/adif/seeds/* "$work"
bash scripts/run-fuzzer.sh adif_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 4096 "$work"
