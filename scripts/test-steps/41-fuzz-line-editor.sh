# The typed-line fuzz target: arbitrary key records into the line editor on a small screen,
# then the entry taken out of the line.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Seeds (src/console/seeds/), five bytes a key: typing that wraps, then Backspaces across the row
# start; one key held down past the line's limit. Copied, as the fuzzer adds to its corpus.
cp src/console/seeds/* "$work/"
bash scripts/run-fuzzer.sh console_input_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 4096 "$work"
