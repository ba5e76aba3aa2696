# The data-file fuzz target: arbitrary bytes as Prefix.txt, loaded and then searched.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Seeds: the start of the shipped data, and the shapes the line rules care about.
head -c 4000 data/Prefix.txt >"$work/shipped"
printf 'H\r\nDL\tGermany\t230\tEU\t14\t28\t-1.0\tDA DL\r\n' >"$work/one-entry"
printf 'H\r\nA\t"Q"\r\rB\x1aC\nD\r' >"$work/line-rules"
bash scripts/run-fuzzer.sh prefix_loader_fuzz "${QUORVANE_FUZZ_SECONDS:-60}" 4096 "$work"
