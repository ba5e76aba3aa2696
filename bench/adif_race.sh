#!/usr/bin/env bash
# The quorvane-adif figures: a log of at least 100 MB made from MASTER.SCP (bench/
# make_adif_log.py), then, in one run, `cat` of it to a file in the same folder, and each mode
# against the same job in Python over pyhamtools (bench/adif_pyhamtools.py) on a slice of it:
# quorvane-adif --cty against pyhamtools' countryfile lookup on the same cty.csv, and
# quorvane-adif --clublog against its clublogxml lookup on Club Log's file of 2014 beside the
# repository (../shared/data), every contact at its own date. The whole race runs ROUNDS times
# (2 by default) so that the spread from other load on the machine shows. Peak memory from
# /usr/bin/time -v. Not part of the test command.
#
#     bash bench/adif_race.sh [WORK_FOLDER] [PEER_RECORDS] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
work=${1:-$(mktemp -d)}
peer_records=${2:-20000}
rounds=${3:-2}
clublog=${QUORVANE_CLUBLOG_XML:-$source_dir/../shared/data/clublog-cty-20140412.xml}

bash scripts/install-deps.sh cmake ninja-build g++ libpugixml-dev zlib1g-dev python3 \
  hamradio-files python3-pyhamtools time

build=${QUORVANE_RACE_BUILD_DIR:-build/race}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF \
  -DQUORVANE_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target quorvane-adif >/dev/null
adif=$source_dir/$build/quorvane-adif

mkdir -p "$work"
work=$(cd "$work" && pwd)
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
dated=true
if [[ ! -f $clublog ]]; then
  echo "no Club Log data at $clublog: the --clublog rows are left out"
  dated=false
fi

measure() {  # NAME COMMAND...: wall seconds, peak resident memory and the command's output
  local name=$1
  shift
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/stdout" 2>"$work/stderr" ||
    { cat "$work/stderr" >&2; exit 1; }
  read -r seconds kilobytes <"$work/time"
  echo "$name $seconds $kilobytes $(head -n 1 "$work/stdout")"
}

echo "log: $bytes bytes, $records records; the peer on its first $peer_records records"
for ((round = 1; round <= rounds; round++)); do
  sync
  cat "$log" >/dev/null  # the log in the page cache for every contender alike
  echo "round $round of $rounds"
  results=("$(measure cat sh -c "cat '$log' >'$work/cat.adi'")")
  results+=("$(measure cty "$adif" --cty data/cty.csv -o "$work/cty.adi" "$log")")
  echo "  --cty: $(tail -n 1 "$work/stderr")"
  # countryfile looks for its name-to-DXCC mapping in the current folder.
  results+=("$(cd "$work" && measure peer_cty /usr/bin/python3 \
    "$source_dir/bench/adif_pyhamtools.py" cty.plist "$log" peer_cty.adi "$peer_records")")
  if $dated; then
    results+=("$(measure clublog "$adif" --clublog "$clublog" -o "$work/clublog.adi" "$log")")
    echo "  --clublog: $(tail -n 1 "$work/stderr")"
    # clublogxml writes a copy of the file without its header to TMPDIR: keep it in the work
    # folder.
    results+=("$(cd "$work" && TMPDIR=$work measure peer_clublog /usr/bin/python3 \
      "$source_dir/bench/adif_pyhamtools.py" --clublog "$clublog" "$log" peer_clublog.adi \
      "$peer_records")")
  fi
  python3 - "$records" "${results[@]}" <<'PY'
import sys
records = int(sys.argv[1])
rows = {}
for line in sys.argv[2:]:
    name, seconds, kilobytes, *output = line.split()
    rows[name] = (max(float(seconds), 1e-3), int(kilobytes), output)
cat = rows["cat"]
print(f"  {'':24} {'wall s':>7} {'peak MB':>8} {'QSOs/s':>11}  {'x peer QSOs/s':>13}  "
      f"{'x cat':>6}")
print(f"  {'cat':24} {cat[0]:7.2f} {cat[1] / 1024:8.1f}")
notes = []
for mode, ours_name, peer_name, peer_label in (
        ("cty", "quorvane-adif --cty", "peer_cty", "pyhamtools countryfile"),
        ("clublog", "quorvane-adif --clublog", "peer_clublog", "pyhamtools clublogxml")):
    if mode not in rows:
        continue
    ours, peer = rows[mode], rows[peer_name]
    done, loading, loop = int(peer[2][0]), float(peer[2][1]), max(float(peer[2][2]), 1e-3)
    rate = records / ours[0]
    peer_rate = done / peer[0]
    loop_rate = done / loop
    # The peer ran on a slice: its whole log is its start-up plus every record at its loop's
    # rate.
    peer_whole = peer[0] - loop + records / loop_rate
    print(f"  {ours_name:24} {ours[0]:7.2f} {ours[1] / 1024:8.1f} {rate:11,.0f}  "
          f"{rate / peer_rate:13,.0f}  {ours[0] / cat[0]:6.1f}")
    print(f"  {peer_label:24} {peer[0]:7.2f} {peer[1] / 1024:8.1f} {peer_rate:11,.0f}  "
          f"{1:13}  {peer_whole / cat[0]:6.0f}  (whole log, estimated)")
    notes.append(f"  {peer_label}: {done} records, start-up included ({peer[0] - loop:.2f} s, "
                 f"{loading:.2f} s of it loading the data); its loop alone "
                 f"{loop_rate:,.0f} QSOs/s, {ours_name[14:]} {rate / loop_rate:.1f} x that")
print("\n".join(notes))
PY
done
