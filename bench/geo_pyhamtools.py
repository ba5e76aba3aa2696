#!/usr/bin/python3
"""Distance and heading of 10,000 random locator pairs, the library's figures beside
pyhamtools' (calculate_distance, calculate_heading, calculate_distance_longpath,
calculate_heading_longpath).

    /usr/bin/python3 bench/geo_pyhamtools.py --figures build/geo-bench/quorvane_geo_figures [PAIRS]

The sphere's figures should be pyhamtools' own to rounding, the long path excepted: pyhamtools
takes it as 40008 km less the short path, where the sphere of its own distance (radius 6371 km)
is 40030.17 km round. The ellipsoid's figures differ from the sphere's by what the Earth's
flattening explains: up to about 0.6 % in distance, and in heading most between places nearly
opposite each other, where a small shift turns the shortest path a long way round. Times are
per pair, from two locators to all four figures, the best and the spread of five runs.
"""
import argparse
import math
import random
import statistics
import subprocess
import time

from pyhamtools.locator import (calculate_distance, calculate_distance_longpath,
                                calculate_heading, calculate_heading_longpath)

LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWX"


def random_locator(rng):
    return (rng.choice(LETTERS[:18]) + rng.choice(LETTERS[:18]) + str(rng.randrange(10)) +
            str(rng.randrange(10)) + rng.choice(LETTERS) + rng.choice(LETTERS))


def heading_difference(a, b):
    d = abs(a - b) % 360
    return min(d, 360 - d)


def peer_figures(a, b):
    return (calculate_distance(a, b), calculate_heading(a, b),
            calculate_distance_longpath(a, b), calculate_heading_longpath(a, b))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--figures", required=True)
    parser.add_argument("pairs", nargs="?", type=int, default=10000)
    parser.add_argument("--seed", type=int, default=31)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    pairs = [(random_locator(rng), random_locator(rng)) for _ in range(args.pairs)]
    text = "".join(f"{a} {b}\n" for a, b in pairs)
    out = subprocess.run([args.figures], input=text, capture_output=True, text=True, check=True)
    rows = [list(map(float, line.split("\t"))) for line in out.stdout.splitlines()]
    assert len(rows) == len(pairs)

    worst = {}

    def note(name, value, pair, detail=""):
        if name not in worst or value > worst[name][0]:
            worst[name] = (value, pair, detail)

    for (a, b), row in zip(pairs, rows):
        peer = peer_figures(a, b)
        wgs = row[4:8]
        sphere = row[8:12]
        note("sphere distance - pyhamtools (km)", abs(sphere[0] - peer[0]), (a, b))
        note("sphere heading - pyhamtools (deg)", heading_difference(sphere[1], peer[1]), (a, b))
        note("sphere long path - pyhamtools (km)", abs(sphere[2] - peer[2]), (a, b))
        note("sphere long-path heading - pyhamtools (deg)",
             heading_difference(sphere[3], peer[3]), (a, b))
        note("WGS-84 distance - pyhamtools (km)", abs(wgs[0] - peer[0]), (a, b),
             f"{wgs[0]:.3f} vs {peer[0]:.3f}")
        if peer[0] > 0:
            note("WGS-84 distance / pyhamtools - 1 (%)", abs(wgs[0] / peer[0] - 1) * 100, (a, b),
                 f"{wgs[0]:.3f} vs {peer[0]:.3f}")
        note("WGS-84 heading - pyhamtools (deg)", heading_difference(wgs[1], peer[1]), (a, b),
             f"{wgs[1]:.3f} vs {peer[1]:.3f}, distance {wgs[0]:.0f} km")
        if wgs[0] < 19000:
            note("WGS-84 heading - pyhamtools, under 19,000 km (deg)",
                 heading_difference(wgs[1], peer[1]), (a, b),
                 f"{wgs[1]:.3f} vs {peer[1]:.3f}, distance {wgs[0]:.0f} km")
        note("WGS-84 long path - pyhamtools (km)", abs(wgs[2] - peer[2]), (a, b),
             f"{wgs[2]:.3f} vs {peer[2]:.3f}")

    print(f"{len(pairs)} random 6-character locator pairs (seed {args.seed})")
    print("largest differences:")
    for name, (value, pair, detail) in worst.items():
        print(f"  {name:52} {value:12.6g}  {pair[0]} {pair[1]}  {detail}")

    # Time per pair: two locators in, distance, heading and both long-path figures out.
    timing_pairs = pairs[:2000]
    peer_runs = []
    for _ in range(5):
        start = time.perf_counter()
        for a, b in timing_pairs:
            peer_figures(a, b)
        peer_runs.append((time.perf_counter() - start) / len(timing_pairs) * 1e9)
    ours = {"sphere_ns": [], "wgs84_ns": []}
    for _ in range(5):
        out = subprocess.run([args.figures, "--time", "50"], input=text, capture_output=True,
                             text=True, check=True)
        for line in out.stdout.splitlines():
            name, value = line.split("\t")
            ours[name].append(float(value))

    def spread(runs):
        return f"best {min(runs):10.1f} ns, median {statistics.median(runs):10.1f} ns, " \
               f"spread {(max(runs) - min(runs)) / min(runs) * 100:5.1f} %"

    print("time per pair, five runs:")
    print(f"  pyhamtools (4 calls)  {spread(peer_runs)}")
    print(f"  sphere                {spread(ours['sphere_ns'])}")
    print(f"  WGS-84                {spread(ours['wgs84_ns'])}")
    print(f"  pyhamtools / sphere   {min(peer_runs) / min(ours['sphere_ns']):8.1f}")
    print(f"  pyhamtools / WGS-84   {min(peer_runs) / min(ours['wgs84_ns']):8.1f}")


if __name__ == "__main__":
    main()
