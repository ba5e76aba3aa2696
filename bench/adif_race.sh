#!/usr/bin/env bash
# The quorvane-adif figures: a log of at least 100 MB made from MASTER.SCP (bench/
# make_adif_log.py), then, in one run, `cat` of it to a file in the same folder, quorvane-adif
# --cty on it, and the same job in Python over pyhamtools (bench/adif_pyhamtools.py) on a slice
# of it; peak memory from /usr/bin/time -v. Not part of the test command.
#
#     bash bench/adif_race.sh [WORK_FOLDER] [PEER_RECORDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
work=${1:-$(mktemp -d)}
peer_records=${2:-20000}

bash scripts/install-deps.sh cmake ninja-build g++ python3 hamradio-files python3-pyhamtools time

build=${QUORVANE_RACE_BUILD_DIR:-build/race}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF \
  -DQUORVANE_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target quorvane-adif >/dev/null
adif=$source_dir/$build/quorvane-adif

mkdir -p "$work"
log=$work/log.adi
[[ -s $log ]] || python3 bench/make_adif_log.py --megabytes 100 "$log"
records=$(grep -c '<EOR>' "$log")
bytes=$(stat -c %s "$log")
# pyhamtools reads the cty data as a plist: made from the same cty.csv by race.py's converter.
/usr/bin/python3 - "$work" <<'PY'
import os, sys
sys.path.insert(0, "bench")
import race
work = sys.argv[1]
entities = race.parse_cty_csv("data/cty.csv")
race.write_pyhamtools_data(entities, os.path.join(work, "cty.plist"),
                           os.path.join(work, "countryfilemapping.json"))
PY

measure() {  # NAME COMMAND...: wall seconds and peak resident memory
  local name=$1
  shift
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/stderr" ||
    { cat "$work/stderr" >&2; exit 1; }
  read -r seconds kilobytes <"$work/time"
  echo "$name $seconds $kilobytes"
}

sync
cat "$log" >/dev/null  # the log in the page cache for every contender alike
echo "log: $bytes bytes, $records records"
result_cat=$(measure cat sh -c "cat '$log' >'$work/cat.adi'")
result_cty=$(measure cty "$adif" --cty data/cty.csv -o "$work/cty.adi" "$log")
tail -n 1 "$work/stderr"
result_peer=$(cd "$work" && measure peer /usr/bin/python3 "$source_dir/bench/adif_pyhamtools.py" \
  cty.plist "$log" peer.adi "$peer_records")
python3 - "$records" "$peer_records" "$result_cat" "$result_cty" "$result_peer" <<'PY'
import sys
records, peer_records = int(sys.argv[1]), int(sys.argv[2])
rows = {}
for line in sys.argv[3:]:
    name, seconds, kilobytes = line.split()
    rows[name] = (float(seconds), int(kilobytes))
cat, cty, peer = rows["cat"], rows["cty"], rows["peer"]
ours = records / max(cty[0], 1e-3)
theirs = peer_records / max(peer[0], 1e-3)
print(f"cat:                 {cat[0]:7.2f} s   peak {cat[1] / 1024:7.1f} MB")
print(f"quorvane-adif --cty: {cty[0]:7.2f} s   peak {cty[1] / 1024:7.1f} MB   "
      f"{ours:12,.0f} QSOs/s   {cty[0] / max(cat[0], 1e-3):.1f} x cat")
print(f"pyhamtools script:   {peer[0]:7.2f} s   peak {peer[1] / 1024:7.1f} MB   "
      f"{theirs:12,.0f} QSOs/s   ({peer_records} records, start-up included)")
print(f"QSOs per second: {ours / theirs:.0f} times the peer's")
PY
