// quorvane_geo_figures: the figures of locator pairs read from standard input, one pair a line
// ("JN48QM QF67BF"), for bench/geo_pyhamtools.py to set beside pyhamtools'. Each line out:
// the two positions, then distance, heading, long-path distance and long-path heading on the
// WGS-84 ellipsoid and then on the sphere, tab-separated. With --time REPEATS it instead
// times each pair's figures from the two locators and prints nanoseconds per pair.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "geo/geo_path.h"
#include "geo/locator.h"

namespace {

using quorvane::GeoPath;
using quorvane::GeoPosition;

struct Pair {
  std::string from;
  std::string to;
};

template <typename Work>
double NanosecondsPerPair(const std::vector<Pair>& pairs, int repeats, Work work) {
  auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < repeats; ++r) {
    for (const Pair& pair : pairs)
      work(pair);
  }
  std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
  return took.count() / (static_cast<double>(pairs.size()) * repeats);
}

}  // namespace

int main(int argc, char** argv) {
  int repeats = argc == 3 && std::string(argv[1]) == "--time" ? std::atoi(argv[2]) : 0;
  std::vector<Pair> pairs;
  Pair pair;
  while (std::cin >> pair.from >> pair.to)
    pairs.push_back(pair);

  std::string error;
  if (repeats > 0) {
    volatile double sink = 0;
    auto figures = [&](auto pathFunction) {
      return [&, pathFunction](const Pair& p) {
        GeoPosition from;
        GeoPosition to;
        GeoPath path;
        quorvane::LocatorToPosition(p.from, from, error);
        quorvane::LocatorToPosition(p.to, to, error);
        pathFunction(from, to, path, error);
        sink = sink + path.distanceKm + path.heading + path.longPathDistanceKm;
      };
    };
    std::printf("sphere_ns\t%.1f\n",
                NanosecondsPerPair(pairs, repeats, figures(&quorvane::SpherePath)));
    std::printf("wgs84_ns\t%.1f\n",
                NanosecondsPerPair(pairs, repeats, figures(&quorvane::Wgs84Path)));
    return 0;
  }

  for (const Pair& p : pairs) {
    GeoPosition from;
    GeoPosition to;
    GeoPath ellipsoid;
    GeoPath sphere;
    if (!quorvane::LocatorToPosition(p.from, from, error) ||
        !quorvane::LocatorToPosition(p.to, to, error) ||
        !quorvane::Wgs84Path(from, to, ellipsoid, error) ||
        !quorvane::SpherePath(from, to, sphere, error)) {
      std::fprintf(stderr, "%s %s: %s\n", p.from.c_str(), p.to.c_str(), error.c_str());
      return 1;
    }
    std::printf("%.12f\t%.12f\t%.12f\t%.12f\t%.9f\t%.9f\t%.9f\t%.9f\t%.9f\t%.9f\t%.9f\t%.9f\n",
                from.latitude, from.longitude, to.latitude, to.longitude, ellipsoid.distanceKm,
                ellipsoid.heading, ellipsoid.longPathDistanceKm, ellipsoid.longPathHeading,
                sphere.distanceKm, sphere.heading, sphere.longPathDistanceKm,
                sphere.longPathHeading);
  }
  return 0;
}
