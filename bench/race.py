"""The race: quorvane-lookup against pyhamtools, side by side on the same cty data and the
same calls (Debian's MASTER.SCP), from one run on one machine.

Run it through bench/race.sh, which installs what it needs and builds the contenders. This file
runs under Debian's own /usr/bin/python3, the one that has pyhamtools; it also serves as the
pyhamtools worker (--worker), so that pyhamtools always runs in a process of its own, started
in a folder that holds the name-to-DXCC mapping it reads from the working directory.

Each contender is a QuorvaneContender (a command line and a reader of its answer lines) or the
pyhamtools worker; another way of answering (another quorvane-lookup mode) is one more entry
in contenders().
"""

import argparse
import json
import os
import plistlib
import resource
import re
import statistics
import subprocess
import sys
import tempfile
import time

REPEATS = 7
FIRST_REPEATS = 5
SHOWN_DISAGREEMENTS = 10
PROBE_CALL = "DL1ABC"


# --- the cty data in pyhamtools' shapes ----------------------------------------------------

def parse_cty_csv(path):
    """cty.csv as a list of entities: primary prefix, name, DXCC, continent, CQ, ITU, latitude,
    longitude (west positive, as cty gives it), UTC offset, and the prefix and exact-call
    tokens with their overrides still on."""
    entities = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            fields = line.split(",", 9)
            if len(fields) < 10:
                raise SystemExit(f"{path}: not cty.csv data: {line[:60]!r}")
            tokens = fields[9].rstrip(";").split()
            entities.append({
                "prefix": fields[0], "name": fields[1], "dxcc": int(fields[2]),
                "continent": fields[3], "cq": int(fields[4]), "itu": int(fields[5]),
                "latitude": float(fields[6]), "longitude": float(fields[7]),
                "offset": float(fields[8]), "tokens": tokens,
            })
    return entities


def split_token(token):
    """A prefix or exact-call token into (text, exact, overrides): (CQ) [ITU] <lat/lon> {cont}
    ~offset~."""
    exact = token.startswith("=")
    if exact:
        token = token[1:]
    overrides = {}
    text = ""
    i = 0
    closers = {"(": ")", "[": "]", "<": ">", "{": "}", "~": "~"}
    while i < len(token):
        c = token[i]
        if c in closers:
            end = token.find(closers[c], i + 1)
            if end < 0:
                end = len(token)
            overrides[c] = token[i + 1:end]
            i = end + 1
        else:
            text += c
            i += 1
    return text, exact, overrides


def write_pyhamtools_data(entities, plist_path, mapping_path):
    """cty data as the plist that pyhamtools' country-file lookup reads (one record per prefix
    or exact call, keyed by it) and the name-to-DXCC mapping it reads beside it. A plist key
    holds one record, so a prefix or call that two entities list goes to the DXCC entity rather
    than one that counts only for WAE ('*' before its prefix), else to the first."""
    records = {}
    collisions = 0
    for entity in sorted(entities, key=lambda e: e["prefix"].startswith("*")):
        for token in entity["tokens"]:
            text, exact, overrides = split_token(token)
            if not text:
                continue
            if text in records:
                collisions += 1
                continue
            latitude, longitude = entity["latitude"], entity["longitude"]
            if "<" in overrides and "/" in overrides["<"]:
                latitude, longitude = (float(v) for v in overrides["<"].split("/", 1))
            records[text] = {
                "Country": entity["name"],
                "Prefix": entity["prefix"].lstrip("*"),
                "ADIF": entity["dxcc"],
                "CQZone": int(overrides.get("(", entity["cq"])),
                "ITUZone": int(overrides.get("[", entity["itu"])),
                "Continent": overrides.get("{", entity["continent"]),
                "Latitude": latitude,
                "Longitude": longitude,
                "GMTOffset": float(overrides.get("~", entity["offset"])),
                "ExactCallsign": exact,
            }
    with open(plist_path, "wb") as f:
        plistlib.dump(records, f)
    with open(mapping_path, "w") as f:
        json.dump({e["name"]: e["dxcc"] for e in entities}, f, indent=1)
    return len(records), collisions


# --- the pyhamtools worker ----------------------------------------------------------------

def pyhamtools_worker(mode, plist, calls_path, out_path):
    started = time.perf_counter()
    from pyhamtools import Callinfo, LookupLib

    library = LookupLib(lookuptype="countryfile", filename=plist)
    info = Callinfo(library)
    if mode == "first":
        print(info.get_all(PROBE_CALL)["country"], flush=True)
        return
    loaded = time.perf_counter()
    with open(calls_path) as f:
        calls = f.read().split("\n")[:-1]
    answers = []
    raised = {}
    loop_start, loop_cpu_start = time.perf_counter(), time.process_time()
    for call in calls:
        try:
            answers.append(info.get_all(call)["country"])
        except KeyError:
            answers.append(None)  # pyhamtools' way of saying "no entity"
        except Exception as error:  # noqa: BLE001 - every other failure is counted
            answers.append("!" + type(error).__name__)
            raised.setdefault(type(error).__name__, []).append(call)
    loop_end, loop_cpu_end = time.perf_counter(), time.process_time()
    with open(out_path, "w") as f:
        json.dump({"load_s": loaded - started, "loop_s": loop_end - loop_start,
                   "loop_cpu_s": loop_cpu_end - loop_cpu_start,
                   "answers": answers, "raised": raised}, f)


# --- running the contenders -----------------------------------------------------------------

class QuorvaneContender:
    """quorvane-lookup in one of its modes; entity() reads the entity out of one answer line,
    or None when the line names none. A whole-call mode (--cty) gives one line per call, and
    its disagreements with pyhamtools are sorted into classes; it is raced against pyhamtools
    on the DXCC entities only, as it counts them."""

    def __init__(self, name, command, entity, whole_calls=False):
        self.name, self.command, self.entity = name, command, entity
        self.whole_calls = whole_calls


def prefix_mode_entity(line):
    if line.endswith(" Prefix not found."):
        return None
    # The name is all before the last " (": prefix lists hold no parentheses.
    return line[:line.rfind(" (")]


# pyhamtools names the two mobile kinds in its own words.
MOBILE_NAMES = {"Maritime Mobile": "MARITIME MOBILE", "Aeronautical Mobile": "AIRCAFT MOBILE"}


def cty_mode_entity(line):
    return MOBILE_NAMES.get(line, line) or None


def dat_names_as_csv(dat_path, csv_path):
    """cty.dat names some entities otherwise than cty.csv ("United States of America"): its
    names to cty.csv's, through the primary prefix the two share."""
    csv_names = {e["prefix"].lstrip("*"): e["name"] for e in parse_cty_csv(csv_path)}
    names = {}
    with open(dat_path, encoding="latin-1") as f:
        for line in f:
            fields = line.rstrip().split(":")
            if len(fields) == 9 and not line[0].isspace():
                names[fields[0].strip()] = csv_names.get(fields[7].strip().lstrip("*"))
    return names


def contenders(args, prefix_txt):
    dat_names = dat_names_as_csv(args.cty_dat, args.cty)
    return [
        QuorvaneContender("quorvane-lookup", [args.lookup, "--data", prefix_txt],
                          prefix_mode_entity),
        QuorvaneContender(f"quorvane-lookup --cty {os.path.basename(args.cty)}",
                          [args.lookup, "--cty", args.cty], cty_mode_entity, whole_calls=True),
        QuorvaneContender(f"quorvane-lookup --cty {os.path.basename(args.cty_dat)} (its names "
                          "read as cty.csv's)", [args.lookup, "--cty", args.cty_dat],
                          lambda line: cty_mode_entity(dat_names.get(line, line)),
                          whole_calls=True),
    ]


def disagreement_class(call, ours, theirs, exact_calls, listed_apart):
    """Why a whole-call answer differs from pyhamtools', by the shape of the call."""
    parts = [p for p in call.split("/") if p]
    if call in listed_apart:
        return ("the files differ: one lists it as an exact call, the cty.csv that pyhamtools "
                "reads or the cty.dat we read, the other not")
    if theirs and theirs.startswith("!"):
        return f"pyhamtools raises {theirs[1:]} ({'a trailing /' if call.endswith('/') else 'other'})"
    if theirs is None:
        if any(p.isdigit() and len(p) >= 2 for p in parts[1:]):
            return "pyhamtools leaves a numeric ending (/33, /70) unresolved; it is dropped"
        if "/" not in call and any(c.isdigit() for c in call.lstrip("0123456789")[3:]):
            return "pyhamtools leaves a digit in the suffix (JH8Y0H) unresolved"
        return "pyhamtools leaves it unresolved"
    if ours is None:
        return "we leave it unresolved"
    if len(parts) > 1 and len(parts[-1]) == 1 and parts[-1].isdigit():
        return ("a call-area digit on a US island or Alaska call: we count the mainland "
                "district, pyhamtools another US island")
    if any(call.startswith(e) for e in exact_calls):
        return "a prefix that is also an exact call (=EF6): the plist keeps one record for both"
    return "other"


def cty_exact_calls(path):
    """The texts that are both a prefix and an exact call in the cty data."""
    prefixes, exact = set(), set()
    for entity in parse_cty_csv(path):
        for token in entity["tokens"]:
            text, is_exact, _ = split_token(token)
            (exact if is_exact else prefixes).add(text)
    return prefixes & exact


def print_disagreement_classes(calls, ours, theirs, exact_calls, listed_apart):
    classes = {}
    for call, shown, answer in zip(calls, ours, theirs):
        mine = shown[0] if len(shown) == 1 else None
        if mine == answer:
            continue
        kind = disagreement_class(call, mine, answer, exact_calls, listed_apart)
        classes.setdefault(kind, []).append((call, mine, answer))
    print(f"  every disagreement with pyhamtools, by class "
          f"({sum(len(v) for v in classes.values())} calls):")
    for kind, cases in sorted(classes.items(), key=lambda item: -len(item[1])):
        call, mine, answer = cases[0]
        print(f"    {len(cases):5}  {kind}; e.g. {call}: ours {mine or 'unresolved'}, "
              f"pyhamtools {answer or 'unresolved'}")


def cty_answer_keys(output, calls):
    """For each call, its entity's primary prefix, continent and zones from a --fields run;
    the zones as numbers, since cty.dat writes some with a leading 0."""
    keys = []
    for answer in answers_by_call(output, calls, lambda rest: rest.split("\t")):
        fields = answer[0] if answer else [""]
        if len(fields) < 6 or not fields[0]:
            keys.append(fields[1] if len(fields) > 1 and fields[1] else "unresolved")
            continue
        keys.append(f"{fields[0]} {fields[3]} CQ {int(fields[4])} ITU {int(fields[5])}")
    return keys


def exact_calls_of(path):
    with open(path, encoding="latin-1") as f:
        return set(re.findall(r"=([A-Z0-9/]+)", f.read()))


def print_file_differences(calls, by_file, cty_paths):
    """Where the cty.csv and cty.dat runs differ, and whether the files list the call
    differently there."""
    exact = [exact_calls_of(path) for path in cty_paths]
    differ = [(c, a, b) for c, a, b in zip(calls, *by_file) if a != b]
    print(f"cty.csv against cty.dat (entity, continent and zones from --fields): "
          f"{len(differ)} calls differ")
    reasons = {}
    for call, a, b in differ:
        listed = [call in calls_of or call.split("/")[0] in calls_of for calls_of in exact]
        why = ("one file lists it as an exact call, the other not" if listed[0] != listed[1]
               else "both files list it alike: look closer")
        reasons.setdefault(why, []).append((call, a, b))
    for why, cases in reasons.items():
        print(f"  {len(cases):5}  {why}; e.g.")
        for call, a, b in cases[:SHOWN_DISAGREEMENTS]:
            print(f"         {call:12} cty.csv: {a}; cty.dat: {b}")
    print()


def child_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def time_run(command, input_path, cwd):
    """Wall time and processor time of one whole run, start to exit, input from the file,
    output to a file; and the output."""
    with open(input_path, "rb") as stdin, tempfile.TemporaryFile() as stdout:
        cpu = child_cpu()
        start = time.perf_counter()
        result = subprocess.run(command, stdin=stdin, stdout=stdout, cwd=cwd)
        elapsed = time.perf_counter() - start
        cpu = child_cpu() - cpu
        if result.returncode != 0:
            raise SystemExit(f"{command[0]} ended with {result.returncode}")
        stdout.seek(0)
        return elapsed, cpu, stdout.read()


def time_first_answer(command, cwd, feed):
    """Start to the first answer line: the process started, one call written, a line read."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, cwd=cwd)
    if feed:
        process.stdin.write(PROBE_CALL.encode() + b"\n")
        process.stdin.flush()
    line = process.stdout.readline()
    elapsed = time.perf_counter() - start
    process.stdin.close()
    process.wait()
    if not line:
        raise SystemExit(f"{command[0]} gave no answer")
    return elapsed


def spread(values):
    """Median and the spread as min-max, in the unit given."""
    return statistics.median(values), min(values), max(values)


def read_calls(path):
    calls = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            call = line.strip()
            if call and not call.startswith("#"):
                calls.append(call)
    return calls


def answers_by_call(output, calls, entity):
    """The entities each call is shown with, in the order of the calls."""
    shown = {}
    for line in output.decode("utf-8").split("\n")[:-1]:
        call, _, rest = line.partition("\t")
        shown.setdefault(call, []).append(entity(rest))
    return [shown.get(call, []) for call in calls]


def is_entity(answer):
    return answer is not None and not answer.startswith("!")


def agreement(calls, ours, theirs, portable):
    """Calls of the kind, those where we show exactly one entity and it is pyhamtools' own,
    those where neither side names one, and the first where the two differ."""
    total = agreed = neither = 0
    disagreements = []
    for call, shown, answer in zip(calls, ours, theirs):
        if ("/" in call) != portable:
            continue
        total += 1
        if len(shown) == 1 and shown[0] is not None and shown[0] == answer:
            agreed += 1
        elif shown == [None] and not is_entity(answer):
            neither += 1
        elif len(disagreements) < SHOWN_DISAGREEMENTS:
            disagreements.append((call, shown, answer))
    return total, agreed, neither, disagreements


def run_pyhamtools(args, calls, calls_path, folder, plist, title):
    """pyhamtools on one plist: the lookup loop alone, and start to first answer; printed, and
    given back as the first run's answers with the loop's time per lookup."""
    worker = [sys.executable, os.path.abspath(__file__), "--worker"]
    theirs_runs = []
    for _ in range(args.pyhamtools_repeats):
        out = os.path.join(folder, "pyhamtools.json")
        subprocess.run(worker + ["loop", plist, calls_path, out], cwd=folder, check=True)
        with open(out) as f:
            theirs_runs.append(json.load(f))
    theirs = theirs_runs[0]
    their_us = spread([r["loop_s"] * 1e6 / len(calls) for r in theirs_runs])
    their_cpu = spread([r["loop_cpu_s"] * 1e6 / len(calls) for r in theirs_runs])
    their_first = spread([time_first_answer(worker + ["first", plist, "-", "-"], folder, False)
                          for _ in range(FIRST_REPEATS)])
    unresolved = sum(a is None for a in theirs["answers"])
    print(f"pyhamtools, {title} ({sys.executable}, runs: {args.pyhamtools_repeats}; "
          f"median, min-max)")
    print(f"  lookup loop        {their_us[0]:8.2f} us/lookup  ({their_us[1]:.2f}-{their_us[2]:.2f})")
    print(f"  lookup loop, CPU   {their_cpu[0]:8.2f} us/lookup  ({their_cpu[1]:.2f}-{their_cpu[2]:.2f})")
    print(f"  start to 1st answer{their_first[0] * 1e3:8.1f} ms         "
          f"({their_first[1] * 1e3:.1f}-{their_first[2] * 1e3:.1f})")
    print(f"  load               {theirs['load_s'] * 1e3:8.1f} ms")
    raised_count = sum(len(v) for v in theirs["raised"].values())
    print(f"  answered {len(calls) - unresolved - raised_count}, unresolved {unresolved}, "
          f"exceptions {raised_count}"
          + "".join(f"; {name} x{len(v)} (first: {', '.join(v[:5])})"
                    for name, v in theirs["raised"].items()))
    print()
    return theirs, their_us, their_cpu


def race(args):
    calls = read_calls(args.calls)
    work = tempfile.mkdtemp(prefix="quorvane-race-")
    calls_path = os.path.join(work, "calls.txt")
    with open(calls_path, "w") as f:
        f.write("\n".join(calls) + "\n")
    empty_path = os.path.join(work, "empty.txt")
    open(empty_path, "w").close()

    entities = parse_cty_csv(args.cty)
    plist = os.path.join(work, "cty.plist")
    records, collisions = write_pyhamtools_data(entities, plist,
                                                os.path.join(work, "countryfilemapping.json"))
    prefix_txt = os.path.join(work, "Prefix.txt")
    subprocess.run([args.converter, args.cty, prefix_txt], check=True)

    print(f"calls: {len(calls)} from {args.calls} ({sum('/' in c for c in calls)} with '/')")
    print(f"data: {args.cty}: {len(entities)} entities; pyhamtools plist of {records} records "
          f"({collisions} repeated prefixes kept for their first entity)")
    print()

    pyhamtools = {False: run_pyhamtools(args, calls, calls_path, work, plist,
                                        "every entity of the file")}
    # The whole-call mode counts DXCC entities only, unless --wae is given; pyhamtools gets the
    # same entities for that comparison, the WAE-only ones left out.
    dxcc_folder = os.path.join(work, "dxcc")
    os.mkdir(dxcc_folder)
    dxcc_plist = os.path.join(dxcc_folder, "cty.plist")
    write_pyhamtools_data([e for e in entities if not e["prefix"].startswith("*")], dxcc_plist,
                          os.path.join(dxcc_folder, "countryfilemapping.json"))
    pyhamtools[True] = run_pyhamtools(args, calls, calls_path, dxcc_folder, dxcc_plist,
                                      "the WAE-only entities left out")

    exact_calls = cty_exact_calls(args.cty)
    listed_apart = exact_calls_of(args.cty) ^ exact_calls_of(args.cty_dat)
    for contender in contenders(args, prefix_txt):
        theirs, their_us, their_cpu = pyhamtools[contender.whole_calls]
        whole, whole_cpu, output = zip(*(time_run(contender.command, calls_path, work)
                                         for _ in range(REPEATS)))
        idle, idle_cpu, _ = zip(*(time_run(contender.command, empty_path, work)
                                  for _ in range(REPEATS)))
        first = spread([time_first_answer(contender.command, work, True)
                        for _ in range(FIRST_REPEATS)])
        whole_s = spread(whole)
        idle_s = statistics.median(idle)
        lookups_us = [(w - idle_s) * 1e6 / len(calls) for w in whole]
        per_lookup = spread(lookups_us)
        whole_us = spread([w * 1e6 / len(calls) for w in whole])
        cpu_us = spread([(c - statistics.median(idle_cpu)) * 1e6 / len(calls) for c in whole_cpu])
        print(f"{contender.name} (runs: {REPEATS}; median, min-max)")
        print(f"  whole run          {whole_s[0] * 1e3:8.1f} ms         "
              f"({whole_s[1] * 1e3:.1f}-{whole_s[2] * 1e3:.1f}): start, load, "
              f"{len(calls)} lookups, output")
        print(f"  whole run per call {whole_us[0]:8.3f} us/lookup  ({whole_us[1]:.3f}-{whole_us[2]:.3f})")
        print(f"  start and load     {idle_s * 1e3:8.1f} ms         (a run with no calls)")
        print(f"  lookups alone      {per_lookup[0]:8.3f} us/lookup  "
              f"({per_lookup[1]:.3f}-{per_lookup[2]:.3f}): whole run less the run with no calls")
        print(f"  lookups alone, CPU {cpu_us[0]:8.3f} us/lookup  "
              f"({cpu_us[1]:.3f}-{cpu_us[2]:.3f}): processor time, the same way")
        print(f"  start to 1st answer{first[0] * 1e3:8.1f} ms         "
              f"({first[1] * 1e3:.1f}-{first[2] * 1e3:.1f})")
        print(f"  ratio, pyhamtools' loop to ours, per lookup: {their_us[0] / per_lookup[0]:.1f}x "
              f"(lookups alone; best runs {their_us[1] / per_lookup[1]:.1f}x), "
              f"{their_cpu[0] / cpu_us[0]:.1f}x in processor time, "
              f"{their_us[0] / whole_us[0]:.1f}x counting our whole run")
        ours = answers_by_call(output[0], calls, contender.entity)
        for portable, kind in ((False, "plain calls (no '/')"), (True, "portable calls ('/')")):
            total, agreed, neither, disagreements = agreement(calls, ours, theirs["answers"],
                                                              portable)
            print(f"  agreement on {kind}: {agreed} of {total} = "
                  f"{100.0 * agreed / max(total, 1):.2f} % show exactly one entity, pyhamtools' "
                  f"own; {neither} have none on either side; first disagreements:")
            for call, shown, answer in disagreements:
                shown_text = " | ".join(s or "not found" for s in shown) or "nothing"
                their_text = answer or "unresolved"
                if answer and answer.startswith("!"):
                    their_text = "raised " + answer[1:]
                print(f"    {call:12} ours: {shown_text}; pyhamtools: {their_text}")
        if contender.whole_calls:
            answered = sum(len(a) == 1 and a[0] is not None for a in ours)
            print(f"  answered {answered}, unresolved {len(calls) - answered} "
                  f"(pyhamtools: {sum(map(is_entity, theirs['answers']))} answered)")
            print_disagreement_classes(calls, ours, theirs["answers"], exact_calls, listed_apart)
        print()

    # The two cty files, each with its own entity and zones for every call.
    by_file = [cty_answer_keys(time_run([args.lookup, "--cty", path, "--fields"], calls_path,
                                        work)[2], calls)
               for path in (args.cty, args.cty_dat)]
    print_file_differences(calls, by_file, (args.cty, args.cty_dat))


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--worker":
        pyhamtools_worker(*sys.argv[2:6])
        return
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--lookup", required=True, type=os.path.abspath,
                        help="the quorvane-lookup binary")
    parser.add_argument("--converter", required=True, type=os.path.abspath,
                        help="the cty.csv converter binary")
    parser.add_argument("--cty", default="/usr/share/hamradio-files/cty.csv", type=os.path.abspath)
    parser.add_argument("--cty-dat", default="/usr/share/hamradio-files/cty.dat",
                        type=os.path.abspath)
    parser.add_argument("--calls", default="/usr/share/hamradio-files/MASTER.SCP",
                        type=os.path.abspath)
    parser.add_argument("--pyhamtools-repeats", type=int, default=3)
    race(parser.parse_args())


if __name__ == "__main__":
    main()
