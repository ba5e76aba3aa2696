// What a logger pays per contact: a locator to a position, the distance and heading both ways
// on the ellipsoid and on the sphere, a day's sun times, a frequency's band.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "geo/adif_band.h"
#include "geo/geo_path.h"
#include "geo/locator.h"
#include "geo/sun_times.h"

namespace quorvane {
namespace {

// The same 10,000 random 6-character locators every run.
const std::vector<std::string>& Locators() {
  static const std::vector<std::string> locators = [] {
    std::mt19937 random(31);
    auto pick = [&](char first, int count) {
      return static_cast<char>(first + std::uniform_int_distribution<int>(0, count - 1)(random));
    };
    std::vector<std::string> all;
    for (int i = 0; i < 10000; ++i) {
      all.push_back({pick('A', 18), pick('A', 18), pick('0', 10), pick('0', 10), pick('A', 24),
                     pick('A', 24)});
    }
    return all;
  }();
  return locators;
}

const std::vector<GeoPosition>& Positions() {
  static const std::vector<GeoPosition> positions = [] {
    std::vector<GeoPosition> all;
    std::string error;
    for (const std::string& locator : Locators()) {
      GeoPosition position;
      LocatorToPosition(locator, position, error);
      all.push_back(position);
    }
    return all;
  }();
  return positions;
}

void BM_LocatorToPosition(benchmark::State& state) {
  const auto& locators = Locators();
  std::size_t i = 0;
  std::string error;
  for (auto _ : state) {
    GeoPosition position;
    benchmark::DoNotOptimize(LocatorToPosition(locators[i++ % locators.size()], position, error));
    benchmark::DoNotOptimize(position);
  }
}
BENCHMARK(BM_LocatorToPosition);

void BM_PositionToLocator(benchmark::State& state) {
  const auto& positions = Positions();
  std::size_t i = 0;
  std::string error;
  std::string locator;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        PositionToLocator(positions[i++ % positions.size()], 6, locator, error));
  }
}
BENCHMARK(BM_PositionToLocator);

// Consecutive positions of the list as pairs, as the comparison with pyhamtools takes them.
template <bool (*Figures)(GeoPosition, GeoPosition, GeoPath&, std::string&)>
void BM_Path(benchmark::State& state) {
  const auto& positions = Positions();
  std::size_t i = 0;
  std::string error;
  for (auto _ : state) {
    GeoPath path;
    std::size_t a = i++ % (positions.size() / 2) * 2;
    benchmark::DoNotOptimize(Figures(positions[a], positions[a + 1], path, error));
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_Path<Wgs84Path>)->Name("BM_Wgs84Path");
BENCHMARK(BM_Path<SpherePath>)->Name("BM_SpherePath");

void BM_SunTimes(benchmark::State& state) {
  const auto& positions = Positions();
  std::size_t i = 0;
  std::string error;
  for (auto _ : state) {
    SunDay day;
    benchmark::DoNotOptimize(SunTimes(positions[i++ % positions.size()], 2025, 6, 21, day, error));
    benchmark::DoNotOptimize(day);
  }
}
BENCHMARK(BM_SunTimes);

void BM_BandOfFrequency(benchmark::State& state) {
  const double frequencies[] = {1.83,   3.573,   7.074, 14.074,  21.074, 28.074,
                                50.313, 144.174, 432.1, 10368.1, 123.4};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(BandOfFrequency(frequencies[i++ % std::size(frequencies)]));
  }
}
BENCHMARK(BM_BandOfFrequency);

}  // namespace
}  // namespace quorvane
