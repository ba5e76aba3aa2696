#!/usr/bin/python3
"""The peer in the quorvane-adif figures: the same job in Python over pyhamtools, as a script
would do it: plain string handling of the .adi, pyhamtools' get_all per record, the missing
fields added before each <EOR>.

    /usr/bin/python3 bench/adif_pyhamtools.py CTY.PLIST IN.adi OUT.adi [RECORDS]
"""
import re
import sys

from pyhamtools import Callinfo, LookupLib

FIELD = re.compile(r"<([A-Za-z0-9_]+):(\d+)(?::[A-Za-z])?>", re.ASCII)
EOR = re.compile(r"<eor>", re.IGNORECASE)
EOH = re.compile(r"<eoh>", re.IGNORECASE)


def fields_of(record):
    found = {}
    for match in FIELD.finditer(record):
        start = match.end()
        found.setdefault(match.group(1).upper(), record[start:start + int(match.group(2))])
    return found


def main():
    plist, source, target = sys.argv[1:4]
    limit = int(sys.argv[4]) if len(sys.argv) > 4 else None
    info = Callinfo(LookupLib(lookuptype="countryfile", filename=plist))
    with open(source, encoding="latin-1", newline="") as f:
        text = f.read()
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
        try:
            answer = info.get_all(have.get("CALL", ""))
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
    print(done)


if __name__ == "__main__":
    main()
