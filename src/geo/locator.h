// Maidenhead locators: pairs of characters, each pair a finer grid within the cell before:
// field (A-R, 20 x 10 degrees), square (0-9, 2 x 1 degrees), subsquare (A-X, 5 x 2.5 minutes),
// extended square (0-9, 30 x 15 seconds), then A-X again (1.25 x 0.625 seconds). In each pair
// the first character counts longitude east from 180 W, the second latitude north from 90 S.
#pragma once

#include <string>
#include <string_view>

#include "geo/geo_position.h"

namespace quorvane {

inline constexpr int kShortestLocator = 2;
inline constexpr int kLongestLocator = 10;

// The centre of the cell a locator of 2, 4, 6, 8 or 10 characters names, letters in any case.
// False for anything else (an odd length, a character out of its pair's range), with the
// reason in error; position is then left alone.
bool LocatorToPosition(std::string_view locator, GeoPosition& position, std::string& error);

// The locator of the given length (2, 4, 6, 8 or 10) of the cell holding position, in upper
// case ("JN48QM"), as ADIF logs and other programs mostly write it. A cell holds its
// southern and western edges; the north pole is in the northernmost row and longitude 180 is
// 180 W. False for another length or a position ValidPosition refuses, with the reason in
// error; locator is then left alone.
bool PositionToLocator(GeoPosition position, int length, std::string& locator, std::string& error);

}  // namespace quorvane
