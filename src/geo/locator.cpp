#include "geo/locator.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace quorvane {

namespace {

// Everything is counted in cells of a 10-character locator, so that a position goes to its
// cell and back without rounding: 2880 of them to a degree of longitude, 5760 to a degree of
// latitude, 360 x 2880 = 180 x 5760 = 1,036,800 around and from pole to pole.
constexpr std::int64_t kFinestPerDegreeLongitude = 2880;
constexpr std::int64_t kFinestPerDegreeLatitude = 5760;
constexpr std::int64_t kFinestAround = 360 * kFinestPerDegreeLongitude;

struct Pair {
  char first;               // the lowest character
  int count;                // how many characters the pair uses
  std::int64_t cellFinest;  // the pair's cell, in finest cells (the same count both ways)
  const char* name;
};

constexpr std::array<Pair, 5> kPairs = {{
    {'A', 18, 57600, "field"},
    {'0', 10, 5760, "square"},
    {'A', 24, 240, "subsquare"},
    {'0', 10, 24, "extended square"},
    {'A', 24, 1, "extended subsquare"},
}};

bool LengthError(std::size_t length, std::string& error) {
  error = "a locator has 2, 4, 6, 8 or 10 characters, not " + std::to_string(length);
  return false;
}

}  // namespace

bool LocatorToPosition(std::string_view locator, GeoPosition& position, std::string& error) {
  std::size_t length = locator.size();
  if (length < kShortestLocator || length > kLongestLocator || length % 2 != 0) {
    return LengthError(length, error);
  }
  std::int64_t east = 0;   // finest cells from 180 W
  std::int64_t north = 0;  // finest cells from 90 S
  std::int64_t cell = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const Pair& pair = kPairs[i / 2];
    char c = locator[i];
    if (pair.first == 'A' && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    int digit = c - pair.first;
    if (digit < 0 || digit >= pair.count) {
      char last = static_cast<char>(pair.first + pair.count - 1);
      error = std::string("character ") + std::to_string(i + 1) + " of a locator is " + pair.first +
              " to " + last + " (the " + pair.name + ")";
      return false;
    }
    (i % 2 == 0 ? east : north) += digit * pair.cellFinest;
    cell = pair.cellFinest;
  }
  double half = static_cast<double>(cell) / 2;
  position.longitude = (static_cast<double>(east) + half) / kFinestPerDegreeLongitude - 180;
  position.latitude = (static_cast<double>(north) + half) / kFinestPerDegreeLatitude - 90;
  return true;
}

bool PositionToLocator(GeoPosition position, int length, std::string& locator, std::string& error) {
  if (length < kShortestLocator || length > kLongestLocator || length % 2 != 0) {
    return LengthError(static_cast<std::size_t>(length < 0 ? 0 : length), error);
  }
  if (!ValidPosition(position, error)) return false;
  // Longitudes wrap; latitude 90 itself belongs to the northernmost row.
  double eastDegrees = std::fmod(position.longitude + 180, 360);
  if (eastDegrees < 0) eastDegrees += 360;
  auto east = static_cast<std::int64_t>(std::floor(eastDegrees * kFinestPerDegreeLongitude));
  if (east >= kFinestAround) east = 0;
  auto north =
      static_cast<std::int64_t>(std::floor((position.latitude + 90) * kFinestPerDegreeLatitude));
  if (north >= kFinestAround) north = kFinestAround - 1;
  if (north < 0) north = 0;

  std::string text;
  for (int i = 0; i < length; ++i) {
    const Pair& pair = kPairs[i / 2];
    std::int64_t& rest = i % 2 == 0 ? east : north;
    std::int64_t digit = rest / pair.cellFinest;
    rest %= pair.cellFinest;
    text += static_cast<char>(pair.first + digit);
  }
  locator = std::move(text);
  return true;
}

}  // namespace quorvane
