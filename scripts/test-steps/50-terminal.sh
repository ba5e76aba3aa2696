# The terminal backend's fuzz targets, for a bounded time each: arbitrary terminal bytes through
# the key decoder, and arbitrary screens through the renderer replayed on a small terminal
# emulator. Any crash, failed check or sanitizer finding fails the step.
set -euo pipefail
build_dir=${QUORVANE_FUZZ_BUILD_DIR:-build/fuzz}
seconds=${QUORVANE_TERMINAL_FUZZ_SECONDS:-20}

cmake --preset fuzz -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target terminal_key_decoder_fuzz terminal_renderer_fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/keys" "$work/screens"
# Seeds: the forms terminals send for the keys that matter.
printf '\x03dl1abc\x7f\r\n' >"$work/keys/typing"
printf '\x1b[A\x1b[1;5D\x1bOH\x1b[4~\x1b[24;2~\x1b[[A\x1bOP' >"$work/keys/sequences"
printf '\x1bx\x1b\x1b\xc3\xa9\xf0\x9f\x98\x80\xed\xa0\x80' >"$work/keys/alt-utf8"
printf '\x9a\x1b[24;7R\x1b[?1;2c' >"$work/keys/reports"

artifacts="$PWD/$build_dir/fuzz-artifacts/"
mkdir -p "$artifacts"
status=0
for target in terminal_key_decoder_fuzz:keys terminal_renderer_fuzz:screens; do
  fuzzer=$(find "$build_dir" -name "${target%%:*}" -type f -perm -u+x | head -n 1)
  # grep hides libFuzzer's progress lines; the fuzzer's own status decides the step.
  set +e
  "$fuzzer" -max_total_time="$seconds" -max_len=1024 -artifact_prefix="$artifacts" \
    -print_final_stats=1 "$work/${target#*:}" 2>&1 |
    grep -E '^(stat::number_of_executed_units|Done|==|SUMMARY|#[0-9]+ *DONE)'
  result=${PIPESTATUS[0]}
  set -e
  ((result == 0)) || status=$result
done
exit "$status"
