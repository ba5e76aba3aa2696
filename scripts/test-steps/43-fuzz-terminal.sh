# The terminal backend's fuzz targets: arbitrary terminal bytes through the key decoder, and
# arbitrary screens through the renderer replayed on a small terminal emulator.
set -euo pipefail
seconds=${QUORVANE_FUZZ_SECONDS:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Seeds (src/terminal/seeds/, a folder for each target): the forms terminals send for the keys
# that matter; a 6 x 2 screen on a 10 x 3 terminal with cells holding a wide, a combining, a
# zero-width, a C1 and a C0 character and a euro sign, then drawn. Copied, as the fuzzer adds to
# its corpus.
cp -R src/terminal/seeds/terminal_key_decoder_fuzz "$work/keys"
cp -R src/terminal/seeds/terminal_renderer_fuzz "$work/screens"

bash scripts/run-fuzzer.sh terminal_key_decoder_fuzz "$seconds" 1024 "$work/keys"
bash scripts/run-fuzzer.sh terminal_renderer_fuzz "$seconds" 1024 "$work/screens"
