#!/usr/bin/python3
"""The Python module against pyhamtools in one run, on the same data and the same calls: one
call at a time (resolve / Callinfo.get_all) and, for the module, resolve_many; cty data and
Club Log's dated data. A plain dict lookup per call is timed too, as the floor of any Python
loop. Each loop runs REPEATS times; the best time counts and the spread is printed as noise.

    PYTHONPATH=build/bench/python /usr/bin/python3 bench/python_bench.py \
        [--cty cty.csv] [--clublog cty.xml] [--calls MASTER.SCP] [--count N]
"""

import argparse
import datetime
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import race  # noqa: E402  (the cty.csv reader and pyhamtools' plist writer)

import quorvane  # noqa: E402

REPEATS = 5
SHARED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared", "data")
UTC = datetime.timezone.utc


def best(loop):
    times = []
    for _ in range(REPEATS):
        start = time.perf_counter()
        loop()
        times.append(time.perf_counter() - start)
    return min(times), (max(times) - min(times)) / min(times)


def report(title, calls, rows):
    print(f"--- {title}: {len(calls)} calls, best of {REPEATS}")
    base = rows[0][1]
    for name, (seconds, noise) in rows:
        print(f"  {name:<34} {seconds / len(calls) * 1e6:8.3f} us/call  "
              f"{base[0] / seconds:6.1f}x pyhamtools  (spread {noise * 100:.0f}%)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cty", default=os.path.join(SHARED, "cty-20260603.csv"))
    parser.add_argument("--clublog", default=os.path.join(SHARED, "clublog-cty-20140412.xml"))
    parser.add_argument("--calls", default="/usr/share/hamradio-files/MASTER.SCP")
    parser.add_argument("--count", type=int, default=0, help="the first N calls only")
    args = parser.parse_args()

    from pyhamtools import Callinfo, LookupLib

    with open(args.calls, encoding="latin-1") as f:
        calls = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    if args.count:
        calls = calls[:args.count]

    # cty: pyhamtools reads the same cty.csv as its plist.
    with tempfile.TemporaryDirectory() as work:
        plist = os.path.join(work, "cty.plist")
        race.write_pyhamtools_data(race.parse_cty_csv(args.cty), plist,
                                   os.path.join(work, "countryfilemapping.json"))
        here = os.getcwd()
        os.chdir(work)  # pyhamtools reads its name-to-DXCC mapping from the working directory
        try:
            theirs = Callinfo(LookupLib(lookuptype="countryfile", filename=plist))
        finally:
            os.chdir(here)
    ours = quorvane.CtyData(args.cty)
    table = {call: 230 for call in calls}

    def pyhamtools_cty():
        for call in calls:
            try:
                theirs.get_all(call)
            except Exception:  # KeyError for no answer; some calls make it fail otherwise
                pass

    def one_at_a_time():
        resolve = ours.resolve
        for call in calls:
            resolve(call)

    def dict_floor():
        get = table.get
        for call in calls:
            get(call)

    report("cty data", calls, [
        ("pyhamtools Callinfo.get_all", best(pyhamtools_cty)),
        ("quorvane resolve, one at a time", best(one_at_a_time)),
        ("quorvane resolve_many", best(lambda: ours.resolve_many(calls))),
        ("a dict lookup per call (the floor)", best(dict_floor)),
    ])

    # Dated: every call at one time, given as each API takes it.
    start = time.perf_counter()
    theirs = Callinfo(LookupLib(lookuptype="clublogxml", filename=args.clublog))
    their_load = time.perf_counter() - start
    start = time.perf_counter()
    ours = quorvane.ClublogData(args.clublog)
    our_load = time.perf_counter() - start
    when = datetime.datetime(2014, 1, 1, 12, 0, tzinfo=UTC)
    naive = datetime.datetime(2014, 1, 1, 12, 0)
    seconds = int(when.timestamp())

    def pyhamtools_dated():
        for call in calls:
            try:
                theirs.get_all(call, when)
            except Exception:  # KeyError for no answer; some calls make it fail otherwise
                pass

    def dated_datetime():
        resolve = ours.resolve
        for call in calls:
            resolve(call, naive)

    def dated_seconds():
        resolve = ours.resolve
        for call in calls:
            resolve(call, seconds)

    report(f"Club Log's data (load: pyhamtools {their_load:.2f} s, quorvane {our_load:.3f} s)",
           calls, [
               ("pyhamtools Callinfo.get_all", best(pyhamtools_dated)),
               ("quorvane resolve(call, datetime)", best(dated_datetime)),
               ("quorvane resolve(call, seconds)", best(dated_seconds)),
               ("quorvane resolve_many(calls, text)",
                best(lambda: ours.resolve_many(calls, "2014-01-01T12:00"))),
           ])


if __name__ == "__main__":
    main()
