# The typed-line fuzz target: arbitrary key records into the line editor on a small screen,
# then the entry taken out of the line, for a bounded time. Any crash or sanitizer finding
# fails the step.
set -euo pipefail
build_dir=${QUORVANE_FUZZ_BUILD_DIR:-build/fuzz}
seconds=${QUORVANE_FUZZ_SECONDS:-30}

cmake --preset fuzz -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target console_input_fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
# Seeds, five bytes a key: typing that wraps, then Backspaces across the row start.
printf '\001\040d\000\000\001\046l\000\000\001\036a\000\000\001\036a\000\000' >"$work/corpus/typed"
printf '\001\036a\000\000\001\036a\000\000\001\036a\000\000\001\036a\000\000\001\036a\000\000\001\036a\000\000\001\036a\000\000\001\016\010\000\000\001\016\010\000\000' >"$work/corpus/wrap-and-erase"

fuzzer=$(find "$build_dir" -name console_input_fuzz -type f -perm -u+x | head -n 1)
artifacts="$PWD/$build_dir/fuzz-artifacts/"
mkdir -p "$artifacts"
"$fuzzer" -max_total_time="$seconds" -max_len=4096 \
  -artifact_prefix="$artifacts" -print_final_stats=1 "$work/corpus" 2>&1 |
  grep -E '^(stat::|Done|INFO: (Running|Seed)|==|SUMMARY|#[0-9]+ *DONE)' || true
# grep hides libFuzzer's progress lines; the fuzzer's own status decides the step.
exit "${PIPESTATUS[0]}"
