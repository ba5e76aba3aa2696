"""One table of calls, answered alike by quorvane-lookup --fields, the C API (the answers program
built against the installed library) and the installed Python module.

    same_answers.py QUORVANE_LOOKUP C_ANSWERS CTY_CSV CLUBLOG_XML

The Python module is imported from PYTHONPATH; the C program finds the library through
LD_LIBRARY_PATH.
"""

import subprocess
import sys

import quorvane

CTY_CALLS = ["DL1ABC", "dl1abc/p", "K0ABC", "3D2AG/P", "KH6/DL1ABC", "VP2V/W1AW", "4U1UN",
             "VK9XX", "BS7H", "W1AW/MM", "JA1XYZ/AM", "QQ1ABC"]
# Each with its contact's time: entities that ended and began, a dated exception, a zone
# exception, an invalid operation, nothing.
DATED_CALLS = [("OK1ABC", "1990-06-01"), ("OK1ABC", "1993-01-01"), ("DL1ABC", "1973-09-16T23:59"),
               ("DL1ABC", "1973-09-17"), ("VK0AE", "1989-06-01"), ("4Y1CAO", "2007-05-17"),
               ("WB1CBY/VE8", "1993-05-31"), ("3Y0PI", "1994-02-17"), ("QQ1ABC", "2014-01-01")]


def columns(dxcc, name, continent, cq, itu, latitude, longitude):
    """What all three must agree on; no DXCC is None whatever the rest."""
    if dxcc in ("", None):
        return None
    number = lambda text: int(text) if text not in ("", None) else 0
    degrees = lambda text: "%.2f" % float(text) if text not in ("", None) else ""
    return (int(dxcc), name, continent, number(cq), number(itu), degrees(latitude),
            degrees(longitude))


def from_lookup(lookup, mode, lines):
    out = subprocess.run([lookup, *mode, "--fields"], input="".join(l + "\n" for l in lines),
                         capture_output=True, text=True, check=True).stdout
    answers = []
    for line in out.splitlines():
        fields = line.split("\t")
        if mode[0] == "--clublog":
            fields = [fields[0]] + fields[2:]  # the time the line came with
        _, _, name, dxcc, continent, cq, itu, latitude, longitude, _ = fields
        answers.append(columns(dxcc, name, continent, cq, itu, latitude, longitude))
    return answers


def from_c(program, data, args):
    out = subprocess.run([program, data, *args], capture_output=True, text=True,
                         check=True).stdout
    answers = []
    for line in out.splitlines():
        fields = line.split("\t")
        if len(fields) == 1:
            answers.append(None)
            continue
        _, dxcc, name, _, continent, cq, itu, latitude, longitude = fields
        # An invalid operation is an answer of its own kind with DXCC 0; the command shows none.
        answers.append(None if dxcc == "0" and name == "" else
                       columns(dxcc, name, continent, cq, itu,
                               latitude if continent else None, longitude if continent else None))
    return answers


def from_python(data, calls):
    answers = []
    for call, when in calls:
        entity = data.resolve(call, when)
        if entity is None or entity.kind == "invalid_operation":
            answers.append(None)
            continue
        answers.append(columns(entity.dxcc, entity.name, entity.continent, entity.cq_zone,
                               entity.itu_zone, entity.latitude, entity.longitude))
    return answers


def compare(what, calls, lookup, c, python):
    failures = 0
    for call, a, b, p in zip(calls, lookup, c, python):
        if not (a == b == p):
            print(f"{what} {call}: quorvane-lookup {a}, C {b}, Python {p}", file=sys.stderr)
            failures += 1
    if len(lookup) != len(calls) or len(c) != len(calls) or len(python) != len(calls):
        print(f"{what}: answers missing", file=sys.stderr)
        failures += 1
    return failures


def main():
    lookup, c_program, cty, clublog = sys.argv[1:5]
    failures = compare("cty", CTY_CALLS, from_lookup(lookup, ["--cty", cty], CTY_CALLS),
                       from_c(c_program, cty, CTY_CALLS),
                       from_python(quorvane.CtyData(cty), [(c, None) for c in CTY_CALLS]))
    failures += compare(
        "dated", DATED_CALLS,
        from_lookup(lookup, ["--clublog", clublog], [f"{c}\t{w}" for c, w in DATED_CALLS]),
        from_c(c_program, clublog, [f"{c}@{w}" for c, w in DATED_CALLS]),
        from_python(quorvane.ClublogData(clublog), DATED_CALLS))
    if failures:
        sys.exit(1)
    print(f"same answers: {len(CTY_CALLS)} cty calls and {len(DATED_CALLS)} dated ones alike "
          "from quorvane-lookup, the C API and Python")


if __name__ == "__main__":
    main()
