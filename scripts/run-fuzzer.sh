#!/usr/bin/env bash
# Builds one libFuzzer target of the fuzz preset and runs it for a bounded time on a seed
# corpus. Any crash, leak, failed check or sanitizer finding fails with the fuzzer's status.
#
#   scripts/run-fuzzer.sh TARGET SECONDS MAX_LEN CORPUS_DIR
set -euo pipefail
target=$1 seconds=$2 max_len=$3 corpus=$4
build_dir=${QUORVANE_FUZZ_BUILD_DIR:-build/fuzz}

cmake --preset fuzz -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target "$target"

fuzzer=$(find "$build_dir" -name "$target" -type f -perm -u+x | head -n 1)
artifacts="$PWD/$build_dir/fuzz-artifacts/"
mkdir -p "$artifacts"
# grep only hides libFuzzer's progress lines; the fuzzer's own status decides.
set +e
"$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -artifact_prefix="$artifacts" \
  -print_final_stats=1 "$corpus" 2>&1 |
  grep -E '^(stat::number_of_executed_units|Done|INFO: Seed|==|SUMMARY|#[0-9]+ *DONE)'
status=${PIPESTATUS[0]}
set -e
exit "$status"
