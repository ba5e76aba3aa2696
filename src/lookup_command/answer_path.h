// The way from the user's own place (--from) to each answer's position: beam heading, long-path
// heading and distance, on the WGS-84 ellipsoid and on the sphere other programs use.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "geo/geo_path.h"
#include "geo/geo_position.h"

namespace quorvane {

struct AnswerPath {
  bool known = false;  // false: the answer has no position, or one the paths refuse
  GeoPath wgs84;
  GeoPath sphere;
  // The figures as the columns show them, with two decimals (10 m and a hundredth of a degree,
  // finer than a locator's square or an entity's position): the WGS-84 heading, long-path
  // heading and distance, then the sphere's. Made once per position, as the paths are.
  std::array<std::string, 6> shown;
};

// The number with the given count of decimals, correctly rounded; zero shows unsigned.
std::string FixedDecimals(double number, int decimals);

// Finds the paths from one place, keeping those found: the answers of a run share a few hundred
// entity positions, and a geodesic costs some microseconds where a look-up costs less than one.
class AnswerPaths {
 public:
  explicit AnswerPaths(GeoPosition from) : from_(from) {}

  // The paths to the position; valid until the next call.
  const AnswerPath& To(GeoPosition to);

  // An answer without a position: the columns are there, empty.
  static const AnswerPath& None();

 private:
  struct Key {
    std::uint64_t latitude;
    std::uint64_t longitude;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  GeoPosition from_;
  std::unordered_map<Key, AnswerPath, KeyHash> found_;
};

}  // namespace quorvane
