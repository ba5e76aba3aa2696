"""The dated race: quorvane-lookup --clublog against pyhamtools (LookupLib "clublogxml") on Club
Log's country data of 12 April 2014 and cases built from the file itself.

Cases: every exception and invalid operation inside its range and, where dated, 400 days before
its start and after its end; every zone exception inside its range; every call of Debian's
MASTER.SCP at 1985-06-01, 1995-06-01 and 2014-01-01 12:00 UTC. Both answer each case with a
DXCC number (empty: nothing), compared overall and per kind of case, and every disagreement is
put in a class with an example.

Run through bench/race.sh (after the cty race) or by hand under Debian's /usr/bin/python3:

    /usr/bin/python3 bench/race_clublog.py --lookup build/race/quorvane-lookup

With --answers FILE every case is written out with both answers, so that the answers of two
builds can be compared case by case (what a change to the engine changed).
"""

import argparse
import collections
import datetime
import os
import resource
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

NS = "{http://www.clublog.org/cty/v1.0}"
UTC = datetime.timezone.utc
DAY = datetime.timedelta(days=1)
MASTER_TIMES = ["1985-06-01T00:00:00", "1995-06-01T00:00:00", "2014-01-01T12:00:00"]
SHOWN = 3


def parse_time(text):
    return datetime.datetime.fromisoformat(text).astimezone(UTC) if text else None


def records(path):
    root = ElementTree.parse(path).getroot()
    for section, kind in (("exceptions", "exception"), ("invalid_operations", "invalid"),
                          ("zone_exceptions", "zone")):
        for node in root.find(NS + section):
            start = parse_time(node.findtext(NS + "start"))
            end = parse_time(node.findtext(NS + "end"))
            yield kind, node.findtext(NS + "call"), start, end


def build_cases(clublog, master):
    """(kind, call, time) for every case."""
    cases = []
    for kind, call, start, end in records(clublog):
        if call != call.upper():
            continue  # Club Log's own markers, no call sign
        if start and end and start > end:
            inside = None  # a range that holds at no time
        elif start and end:
            inside = start + (end - start) / 2
        elif start:
            inside = start + DAY / 2
        elif end:
            inside = end - DAY / 2
        else:
            inside = datetime.datetime(2014, 1, 1, 12, tzinfo=UTC)
        if inside is not None:
            cases.append((kind + " inside", call, inside))
        if kind != "zone":
            if start:
                cases.append((kind + " outside", call, start - 400 * DAY))
            if end:
                cases.append((kind + " outside", call, end + 400 * DAY))
    with open(master, encoding="latin-1") as lines:
        calls = [line.strip() for line in lines if line.strip() and not line.startswith("#")]
    for when in MASTER_TIMES:
        moment = datetime.datetime.fromisoformat(when).replace(tzinfo=UTC)
        cases += [("MASTER.SCP " + when[:10], call, moment) for call in calls]
    return cases


def when_text(moment):
    return moment.strftime("%Y-%m-%dT%H:%M:%SZ")


def child_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def write_feeds(cases):
    """The race's cases as quorvane-lookup's input, and an input of one case."""
    with tempfile.NamedTemporaryFile("w", delete=False, suffix=".txt") as feed:
        for _, call, moment in cases:
            feed.write(f"{call}\t{when_text(moment)}\n")
    with tempfile.NamedTemporaryFile("w", delete=False, suffix=".txt") as one:
        one.write("DL1ABC\t2014-01-01\n")
    return feed.name, one.name


def run_quorvane(lookup, clublog, feed, one):
    """Answers, and the wall and processor times of three whole runs and of five runs of one
    case (the start and the load alone)."""

    def timed(path):
        with open(path, "rb") as stdin:
            cpu = child_cpu()
            start = time.perf_counter()
            result = subprocess.run([lookup, "--fields", "--clublog", clublog], stdin=stdin,
                                    stdout=subprocess.PIPE, check=True)
            return time.perf_counter() - start, child_cpu() - cpu, result.stdout

    runs = [timed(feed) for _ in range(3)]
    starts = [timed(one) for _ in range(5)]
    answers = [line.split("\t")[4] for line in runs[0][2].decode("utf-8").splitlines()]
    return answers, [r[:2] for r in runs], [s[:2] for s in starts]


def median(values):
    values = sorted(values)
    middle = len(values) // 2
    return values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2


def run_pyhamtools(clublog, cases):
    from pyhamtools import Callinfo, LookupLib
    cpu = time.process_time()
    start = time.perf_counter()
    library = LookupLib(lookuptype="clublogxml", filename=clublog)
    info = Callinfo(library)
    load_wall, load_cpu = time.perf_counter() - start, time.process_time() - cpu
    answers = []
    failures = collections.Counter()
    cpu = time.process_time()
    start = time.perf_counter()
    for _, call, moment in cases:
        try:
            adif = info.get_all(call, moment).get("adif")
            # pyhamtools numbers maritime mobile 999 (the DXCC list has no entity there), and
            # gives no number for Club Log's INVALID prefixes.
            answers.append("0" if adif == 999 else "" if adif is None else str(adif))
        except KeyError:
            answers.append("")
        except Exception as error:  # noqa: BLE001 - counted and reported
            failures[type(error).__name__] += 1
            answers.append("")
    return (answers, time.perf_counter() - start, time.process_time() - cpu, load_wall, load_cpu,
            failures)


def disagreement_class(call, ours, theirs):
    """The reason a case is answered apart, as far as the call's shape tells it."""
    parts = [p for p in call.split("/") if p]
    if "/" in call and len(parts) > 1 and len(parts[-1]) == 1 and parts[-1].isdigit():
        return "call-area digit (CALL/digit)"
    if "/" in call:
        return "portable form (PFX/CALL, CALL/PFX, endings)"
    if ours == "" or theirs == "":
        return "one side gives nothing"
    return "plain call, other entity"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--lookup", required=True, type=os.path.abspath)
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--clublog", type=os.path.abspath, default=os.path.join(
        here, "..", "..", "shared", "data", "clublog-cty-20140412.xml"))
    parser.add_argument("--calls", default="/usr/share/hamradio-files/MASTER.SCP")
    parser.add_argument("--answers", help="write every case with both answers to this file "
                        "(kind, call, time, ours, pyhamtools; tab-separated), so that two "
                        "builds' answers can be compared case by case")
    args = parser.parse_args()

    cases = build_cases(args.clublog, args.calls)
    print(f"== the dated race: {len(cases)} cases from {os.path.basename(args.clublog)}")
    # quorvane-lookup runs before and after pyhamtools, so that a change in the machine's own
    # speed while the race runs (it moves by a third and more on a shared machine) shows in
    # the spread of its runs rather than in the ratio alone.
    feed, one = write_feeds(cases)
    ours, runs, starts = run_quorvane(args.lookup, args.clublog, feed, one)
    theirs, py_wall, py_cpu, py_load_wall, py_load_cpu, failures = run_pyhamtools(
        args.clublog, cases)
    after, more_runs, more_starts = run_quorvane(args.lookup, args.clublog, feed, one)
    os.unlink(feed)
    os.unlink(one)
    if len(ours) != len(cases) or after != ours:
        raise SystemExit(f"quorvane-lookup answered {len(ours)} of {len(cases)} cases")
    runs += more_runs
    starts += more_starts

    n = len(cases)
    wall = median(r[0] for r in runs)
    cpu = median(r[1] for r in runs)
    start_wall = median(s[0] for s in starts)
    start_cpu = median(s[1] for s in starts)
    lookups_cpu = max(cpu - start_cpu, 1e-9)
    print(f"quorvane-lookup (median of {len(runs)} whole runs and of {len(starts)} runs of one "
          f"case, half before and half after pyhamtools): whole run {wall:.3f} s wall, "
          f"{cpu:.3f} s processor (runs from {min(r[1] for r in runs):.3f} to "
          f"{max(r[1] for r in runs):.3f} s); start and load alone {start_wall * 1000:.1f} ms "
          f"wall, {start_cpu * 1000:.1f} ms processor")
    print(f"  per lookup: whole run {cpu / n * 1e6:.3f} us, lookups alone "
          f"{lookups_cpu / n * 1e6:.3f} us (processor time)")
    print(f"pyhamtools: load {py_load_wall:.2f} s wall, {py_load_cpu:.2f} s processor; lookups "
          f"{py_wall:.2f} s wall, {py_cpu:.2f} s processor, {py_cpu / n * 1e6:.1f} us per lookup")
    print(f"ratio (processor time per lookup): whole run {py_cpu / cpu:.0f}x, lookups alone "
          f"{py_cpu / lookups_cpu:.0f}x; with pyhamtools' load counted "
          f"{(py_cpu + py_load_cpu) / cpu:.0f}x")
    print(f"pyhamtools exceptions other than KeyError: {dict(failures) or 'none'}")

    by_kind = collections.defaultdict(lambda: [0, 0])
    classes = collections.defaultdict(list)
    for (kind, call, moment), a, b in zip(cases, ours, theirs):
        by_kind[kind][1] += 1
        if a == b:
            by_kind[kind][0] += 1
        else:
            classes[(kind, disagreement_class(call, a, b))].append((call, when_text(moment), a, b))
    if args.answers:
        with open(args.answers, "w", encoding="utf-8") as out:
            for (kind, call, moment), a, b in zip(cases, ours, theirs):
                out.write(f"{kind}\t{call}\t{when_text(moment)}\t{a}\t{b}\n")
    agreed = sum(v[0] for v in by_kind.values())
    print(f"agreement on the DXCC number: {agreed}/{n} = {100 * agreed / n:.3f} %")
    for kind in sorted(by_kind):
        same, total = by_kind[kind]
        print(f"  {kind:28} {same:7}/{total:<7} {100 * same / total:8.3f} %")
    print("disagreements by class (kind, class: count; examples as call, time, ours, pyhamtools):")
    for (kind, name), items in sorted(classes.items(), key=lambda item: -len(item[1])):
        examples = "; ".join(f"{c} {w} {a or '-'} {b or '-'}" for c, w, a, b in items[:SHOWN])
        print(f"  {kind} / {name}: {len(items)}: {examples}")


if __name__ == "__main__":
    sys.exit(main())
