# The typed-line fuzz target: arbitrary key records into the line editor on a small screen,
# then the entry taken out of the line.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Seeds, five bytes a key: typing that wraps, then Backspaces across the row start.
printf '\001\040d\000\000\001\046l\000\000\001\036a\000\000\001\036a\000\000' >"$work/typed"
printf '\001\036a\000\000\001\036a\000\000\001\036a\000\000\001\036a\000\000\001\036a\000\000\001\036a\000\000\001\036a\000\000\001\016\010\000\000\001\016\010\000\000' >"$work/wrap-and-erase"
# One key held down past the line's limit (its record and an H).
printf '\001\036a\000\000H' >"$work/held-key"
bash scripts/run-fuzzer.sh console_input_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 4096 "$work"
