#!/usr/bin/env bash
# Time and peak memory of quorvane-lookup on one endless line: SIZE bytes of NUL on standard
# input (head -c SIZE /dev/zero), for each size given, with /usr/bin/time -v. The line editor
# keeps 10,000 characters of a line, so the time should grow linearly and the peak memory not
# at all. Not part of the test command.
#
#     bash bench/hostile_stream.sh LOOKUP DATA [SIZE ...]     (sizes as head -c takes them)
#     bash bench/hostile_stream.sh build/bench/quorvane-lookup data/Prefix.txt 16M 64M 256M 1G
set -euo pipefail
lookup=$1 data=$2
shift 2
[ -x /usr/bin/time ] || bash "$(dirname "$0")/../scripts/install-deps.sh" time
printf '%-6s %10s %14s %6s %12s\n' size seconds peak_rss_kb exit output_bytes
sizes=("$@")
((${#sizes[@]})) || sizes=(16M 64M 256M 1G)
for size in "${sizes[@]}"; do
  log=$(mktemp)
  set +e
  head -c "$size" /dev/zero |
    /usr/bin/time -v "$lookup" --data "$data" 2>"$log" | wc -c >"$log.out"
  set -e
  seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, t, ":"); s = 0;
    for (i = 1; i <= n; ++i) s = s * 60 + t[i]; print s}' "$log")
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")
  status=$(awk -F': ' '/Exit status/ {print $2}' "$log")
  printf '%-6s %10s %14s %6s %12s\n' "$size" "$seconds" "$rss" "$status" "$(cat "$log.out")"
  rm -f "$log" "$log.out"
done
