# The data-file fuzz target: arbitrary bytes as Prefix.txt, loaded and then searched, for a
# bounded time. Any crash, leak or sanitizer finding fails the step.
set -euo pipefail
build_dir=${QUORVANE_FUZZ_BUILD_DIR:-build/fuzz}
seconds=${QUORVANE_FUZZ_SECONDS:-60}

cmake --preset fuzz -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target prefix_loader_fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
# Seeds: the start of the shipped data, and the shapes the line rules care about.
head -c 4000 data/Prefix.txt >"$work/corpus/shipped"
printf 'H\r\nDL\tGermany\t230\tEU\t14\t28\t-1.0\tDA DL\r\n' >"$work/corpus/one-entry"
printf 'H\r\nA\t"Q"\r\rB\x1aC\nD\r' >"$work/corpus/line-rules"

fuzzer=$(find "$build_dir" -name prefix_loader_fuzz -type f -perm -u+x | head -n 1)
artifacts="$PWD/$build_dir/fuzz-artifacts/"
mkdir -p "$artifacts"
# grep hides libFuzzer's progress lines; the fuzzer's own status decides the step.
set +e
"$fuzzer" -max_total_time="$seconds" -max_len=4096 \
  -artifact_prefix="$artifacts" -print_final_stats=1 "$work/corpus" 2>&1 |
  grep -E '^(stat::|Done|INFO: (Running|Seed)|==|SUMMARY|#[0-9]+ *DONE)'
status=${PIPESTATUS[0]}
set -e
exit "$status"
