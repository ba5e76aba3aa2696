#!/bin/sh
# Time and peak memory of the commands on hostile data files: a device that never ends, one
# enormous prefix, a cty.csv of many short prefixes. Each run is cut off after LIMIT seconds
# (default 120) so that a build without the data bounds ends too.
#   bench/hostile_data.sh BUILD_DIR [BUILD_DIR ...]     e.g. build/bench and a build of main
set -u
limit=${LIMIT:-120}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import random, sys
work = sys.argv[1]
header = "Prefix\tEntity\tDXCC\tContinent\tCQ\tITU\tUTC\tPrefixes\r\n"
# One prefix of 16 MB.
with open(f"{work}/one-token.txt", "w") as f:
    f.write(header + "X\tLong\t1\tEU\t1\t1\t0\t" + "A" * (16 << 20) + "\r\n")
# Four distinct prefixes of just under 1 MiB: the worst the bounds let through.
with open(f"{work}/at-bound.txt", "w") as f:
    f.write(header + "".join(f"X\tLong\t1\tEU\t1\t1\t0\t{c * 1040000}\r\n" for c in "ABCD"))
# 40 MB of cty.csv: short distinct prefixes.
random.seed(1)
alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
with open(f"{work}/short.csv", "w") as f:
    size = 0
    n = 0
    while size < 40 << 20:
        tokens = " ".join("".join(random.choices(alphabet, k=4)) for _ in range(20000))
        line = f"E{n},Entity {n},{n % 500},EU,14,28,0.00,0.00,0.0,{tokens};\n"
        f.write(line)
        size += len(line)
        n += 1
PY
run() {
  label=$1
  shift
  /usr/bin/time -f "$label: %e s, peak %M KB, exit %x" timeout "$limit" "$@" \
    >/dev/null 2>"$work/err" </dev/null
  grep -E "^$label: " "$work/err" || tail -1 "$work/err"
}
for build in "$@"; do
  echo "== $build"
  lookup=$build/quorvane-lookup
  convert=$build/quorvane-cty-convert
  run "lookup --data /dev/zero" "$lookup" --data /dev/zero dl
  run "lookup --data <(/dev/zero)" sh -c "head -c 1G /dev/zero | \"$lookup\" --data /dev/stdin dl"
  run "convert /dev/zero" "$convert" /dev/zero "$work/out.txt"
  run "lookup 16 MB prefix" "$lookup" --data "$work/one-token.txt" AAA
  run "lookup 4 x 1 MiB prefixes" "$lookup" --data "$work/at-bound.txt" AAA
  run "lookup --cty 40 MB short" "$lookup" --cty="$work/short.csv" AAAA
done
