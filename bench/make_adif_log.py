#!/usr/bin/env python3
"""Writes a real-sized ADIF log for the quorvane-adif figures: contacts with the calls of
MASTER.SCP at dates spread over 1980-2026, in the shape loggers write (WSJT-X's fields, one
record a line), until the log reaches the size asked for. The same seed gives the same log.

    python3 bench/make_adif_log.py [--scp /usr/share/hamradio-files/MASTER.SCP]
        [--megabytes 100] [--seed 1] OUT.adi
"""
import argparse
import datetime
import random

BANDS = [("160m", 1.840), ("80m", 3.573), ("40m", 7.074), ("30m", 10.136), ("20m", 14.074),
         ("17m", 18.100), ("15m", 21.074), ("12m", 24.915), ("10m", 28.074), ("6m", 50.313)]
MODES = ["FT8", "CW", "SSB", "RTTY", "FT4"]


def read_calls(path):
    with open(path, encoding="latin-1") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def field(name, value):
    return f"<{name}:{len(value)}>{value} "


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scp", default="/usr/share/hamradio-files/MASTER.SCP")
    parser.add_argument("--megabytes", type=float, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("out")
    args = parser.parse_args()
    calls = read_calls(args.scp)
    rng = random.Random(args.seed)
    first = datetime.datetime(1980, 1, 1)
    span = int((datetime.datetime(2026, 6, 1) - first).total_seconds())
    limit = int(args.megabytes * 1_000_000)
    written = 0
    records = 0
    with open(args.out, "w", encoding="ascii", newline="\n") as out:
        header = ("Made by bench/make_adif_log.py for the quorvane-adif figures\n"
                  "<ADIF_VER:5>3.1.6 <PROGRAMID:13>make_adif_log <EOH>\n")
        out.write(header)
        written += len(header)
        chunk = []
        while written < limit:
            when = first + datetime.timedelta(seconds=rng.randrange(span))
            band, freq = rng.choice(BANDS)
            mode = rng.choice(MODES)
            report = f"{rng.randint(-24, 10):+03d}" if mode.startswith("FT") else "599"
            record = (field("CALL", rng.choice(calls)) +
                      field("GRIDSQUARE", "FN42") + field("MODE", mode) +
                      field("RST_SENT", report) + field("RST_RCVD", report) +
                      field("QSO_DATE", when.strftime("%Y%m%d")) +
                      field("TIME_ON", when.strftime("%H%M%S")) +
                      field("BAND", band) + field("FREQ", f"{freq:.6f}") +
                      field("STATION_CALLSIGN", "W1AW") + field("MY_GRIDSQUARE", "FN31") +
                      "<EOR>\n")
            chunk.append(record)
            written += len(record)
            records += 1
            if len(chunk) == 10000:
                out.write("".join(chunk))
                chunk.clear()
        out.write("".join(chunk))
    print(f"{args.out}: {records} records, {written} bytes")


if __name__ == "__main__":
    main()
