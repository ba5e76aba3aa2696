# The terminal backend's fuzz targets: arbitrary terminal bytes through the key decoder, and
# arbitrary screens through the renderer replayed on a small terminal emulator.
set -euo pipefail
seconds=${QUORVANE_FUZZ_SECONDS:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/keys" "$work/screens"
# Seeds: the forms terminals send for the keys that matter.
printf '\x03dl1abc\x7f\r\n' >"$work/keys/typing"
printf '\x1b[A\x1b[1;5D\x1bOH\x1b[4~\x1b[24;2~\x1b[[A\x1bOP' >"$work/keys/sequences"
printf '\x1bx\x1b\x1b\xc3\xa9\xf0\x9f\x98\x80\xed\xa0\x80' >"$work/keys/alt-utf8"
printf '\x9a\x1b[24;7R\x1b[?1;2c' >"$work/keys/reports"
# A 6 x 2 screen on a 10 x 3 terminal: cells holding a wide, a combining, a zero-width, a C1
# and a C0 character and a euro sign, then drawn.
printf '\x05\x01\x09\x02\x00\x00\x00\x00\x4e\x07\x00\x01\x00\x01\x03\x07\x00\x02\x00\x0b\x20\x07' \
  >"$work/screens/odd-widths"
printf '\x00\x03\x00\x85\x00\x07\x00\x04\x00\x01\x00\x07\x00\x05\x00\xac\x20\x07\x02' \
  >>"$work/screens/odd-widths"

bash scripts/run-fuzzer.sh terminal_key_decoder_fuzz "$seconds" 1024 "$work/keys"
bash scripts/run-fuzzer.sh terminal_renderer_fuzz "$seconds" 1024 "$work/screens"
