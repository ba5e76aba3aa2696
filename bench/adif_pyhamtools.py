#!/usr/bin/python3
"""The peer in the quorvane-adif figures: the same job in Python over pyhamtools, as a script
would do it: plain string handling of the .adi, pyhamtools' get_all per record, the missing
fields added before each <EOR>.

    /usr/bin/python3 bench/adif_pyhamtools.py [--clublog] DATA IN.adi OUT.adi [RECORDS]

DATA is a cty.plist (pyhamtools' countryfile lookup, today's rules), or with --clublog Club
Log's cty.xml (the clublogxml lookup), each record then asked at its own QSO_DATE and TIME_ON
(00:00 when TIME_ON is missing) in UTC. Club Log has no ITU zone, so ITUZ stays empty there.
Prints the records done, the seconds spent loading the data, and the seconds of the loop over
the records (writing the output included, reading the log not).
"""
import datetime
import re
import sys
import time

from pyhamtools import Callinfo, LookupLib

FIELD = re.compile(r"<([A-Za-z0-9_]+):(\d+)(?::[A-Za-z])?>", re.ASCII)
EOR = re.compile(r"<eor>", re.IGNORECASE)
EOH = re.compile(r"<eoh>", re.IGNORECASE)
UTC = datetime.timezone.utc


def fields_of(record):
    found = {}
    for match in FIELD.finditer(record):
        start = match.end()
        found.setdefault(match.group(1).upper(), record[start:start + int(match.group(2))])
    return found


def contact_time(have):
    """The contact's moment in UTC, or None when its date or time cannot be read."""
    date = have.get("QSO_DATE", "")
    clock = have.get("TIME_ON", "") or "0000"
    if len(date) != 8 or not date.isdigit() or len(clock) not in (4, 6) or not clock.isdigit():
        return None
    try:
        return datetime.datetime(int(date[:4]), int(date[4:6]), int(date[6:]), int(clock[:2]),
                                 int(clock[2:4]), int(clock[4:] or 0), tzinfo=UTC)
    except ValueError:
        return None


def main():
    args = sys.argv[1:]
    dated = args[:1] == ["--clublog"]
    if dated:
        args = args[1:]
    data, source, target = args[:3]
    limit = int(args[3]) if len(args) > 3 else None
    began = time.perf_counter()
    if dated:
        info = Callinfo(LookupLib(lookuptype="clublogxml", filename=data))
    else:
        info = Callinfo(LookupLib(lookuptype="countryfile", filename=data))
    loaded = time.perf_counter()
    with open(source, encoding="latin-1", newline="") as f:
        text = f.read()
    looping = time.perf_counter()
    header_end = EOH.search(text)
    start = header_end.end() if header_end else 0
    out = [text[:start]]
    done = 0
    while limit is None or done < limit:
        end = EOR.search(text, start)
        if not end:
            break
        record = text[start:end.start()]
        have = fields_of(record)
        added = ""
        answer = None
        try:
            if not dated:
                answer = info.get_all(have.get("CALL", ""))
            else:
                when = contact_time(have)
                if when is not None:
                    answer = info.get_all(have.get("CALL", ""), when)
        except Exception:  # pyhamtools raises on calls it cannot take apart
            answer = None
        if answer:
            for name, key in (("DXCC", "adif"), ("COUNTRY", "country"), ("CQZ", "cqz"),
                              ("ITUZ", "ituz"), ("CONT", "continent")):
                if name not in have and key in answer:
                    value = str(answer[key])
                    added += f"<{name}:{len(value)}>{value} "
        out.append(record + added + end.group(0))
        start = end.end()
        done += 1
    if limit is None:
        out.append(text[start:])
    with open(target, "w", encoding="latin-1", newline="") as f:
        f.write("".join(out))
    print(done, f"{loaded - began:.3f}", f"{time.perf_counter() - looping:.3f}")


if __name__ == "__main__":
    main()
