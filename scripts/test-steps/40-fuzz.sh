# The data-file fuzz target: arbitrary bytes as Prefix.txt, loaded and then searched.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The fuzzer adds what it finds to its corpus: a copy of the seeds (src/lookup/seeds: the start
# of the shipped data, and the shapes the line rules care about).
cp -R src/lookup/seeds/. "$work"
bash scripts/run-fuzzer.sh prefix_loader_fuzz "${QUORVANE_FUZZ_SECONDS:-60}" 4096 "$work"
