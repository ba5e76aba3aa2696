# quorvane-lookup's whole input path: a small data file and the entries together, in each mode.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The seeds of src/lookup_command/seeds: the first byte picks the mode (1 --fields, 2 --cty, 4
# entries as arguments), the second gives the data's length in fours, then the data (padded with
# blanks at its last line's end) and the entries: prefix data with controls in the entries
# (prefix), --fields (fields), a prefix list ending in the words of the answer "not found", still
# a found line (fields-words), cty data (cty, cty-fields) and entries as arguments (arguments).
# The fuzzer adds what it finds to a copy, never to the tree.
cp src/lookup_command/seeds/* "$work"
bash scripts/run-fuzzer.sh lookup_command_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 1024 "$work"
