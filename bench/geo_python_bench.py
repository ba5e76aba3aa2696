#!/usr/bin/python3
"""The Python module's geo functions beside pyhamtools' locator module, per call, on the same
random locators (a day's sun times within 60 degrees of the equator): a path (quorvane.path gives the ellipsoid's and the sphere's distance and
heading, short and long, in one call; pyhamtools needs calculate_distance and calculate_heading
for the short path alone), a locator to its position, and the sun times of a day. Best of
five runs, with the spread.

    PYTHONPATH=build/default/python /usr/bin/python3 bench/geo_python_bench.py [CALLS]
"""
import datetime
import random
import statistics
import sys
import time

from pyhamtools import locator as pyham

import quorvane

LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWX"


def random_locator(rng, latitude_fields=LETTERS[:18]):
    return (rng.choice(LETTERS[:18]) + rng.choice(latitude_fields) + str(rng.randrange(10)) +
            str(rng.randrange(10)) + rng.choice(LETTERS) + rng.choice(LETTERS))


def per_call(work, calls):
    runs = []
    for _ in range(5):
        start = time.perf_counter()
        work()
        runs.append((time.perf_counter() - start) / calls * 1e6)
    return min(runs), max(runs) - min(runs)


def main():
    calls = int(sys.argv[1]) if len(sys.argv) > 1 else 10000
    rng = random.Random(31)
    pairs = [(random_locator(rng), random_locator(rng)) for _ in range(calls)]
    day = datetime.datetime(2025, 6, 21)  # pyhamtools takes a datetime only
    sun_calls = max(calls // 10, 1)
    # Within 60 degrees of the equator: pyhamtools raises ValueError where the sun does not set.
    sun_places = [random_locator(rng, LETTERS[3:15]) for _ in range(sun_calls)]
    cases = [
        ("path, short and long, both figures",
         lambda: [quorvane.path(a, b) for a, b in pairs],
         lambda: [(pyham.calculate_distance(a, b), pyham.calculate_heading(a, b))
                  for a, b in pairs], calls),
        ("locator to position",
         lambda: [quorvane.locator_to_position(a) for a, _ in pairs],
         lambda: [pyham.locator_to_latlong(a) for a, _ in pairs], calls),
        ("sun times of a day",
         lambda: [quorvane.sun_times(a, day) for a in sun_places],
         lambda: [pyham.calculate_sunrise_sunset(a, day) for a in sun_places],
         sun_calls),
    ]
    for name, ours, theirs, count in cases:
        us, us_spread = per_call(ours, count)
        them, them_spread = per_call(theirs, count)
        print(f"{name}: quorvane {us:.2f} us (+{us_spread:.2f}), pyhamtools {them:.2f} us "
              f"(+{them_spread:.2f}): {them / us:.1f} times faster")


if __name__ == "__main__":
    main()
