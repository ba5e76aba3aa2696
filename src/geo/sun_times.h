// Sunrise, sunset and civil twilight for a place and a day, by NOAA's solar calculator's
// algorithm (Meeus's low-precision solar position). Against an almanac the times are within a
// minute between 72 S and 72 N for years 1900 to 2100; nearer the poles, where the sun crosses
// the horizon at a shallow angle, they can be several minutes off.
#pragma once

#include <cstdint>
#include <string>

#include "geo/geo_position.h"

namespace quorvane {

// Seconds since 1970-01-01 00:00:00 UTC.
using UtcSeconds = std::int64_t;

enum class SunEventKind {
  kAt,           // the event happens, at `time`
  kAlwaysAbove,  // the sun stays above the event's altitude all day: polar day, or no dusk
  kAlwaysBelow,  // the sun stays below it all day: polar night, or no dawn
};

struct SunEvent {
  SunEventKind kind = SunEventKind::kAt;
  UtcSeconds time = 0;  // only for kAt
};

// The events of one solar day at a place: the one around 12:00 local mean time of the given
// date (12:00 UTC less 4 minutes for each degree east), in time order: dawn, sunrise, noon,
// sunset, dusk. Far east or west the morning events can fall on the UTC day before, or the
// evening ones on the day after; they are still this solar day's.
struct SunDay {
  SunEvent dawn;     // morning civil twilight begins: the sun's centre 6 degrees below
  SunEvent sunrise;  // the upper limb rises over a sea horizon (refraction 34', radius 16')
  UtcSeconds noon = 0;
  SunEvent sunset;
  SunEvent dusk;  // evening civil twilight ends
};

// False for a position ValidPosition refuses or a date that does not exist or lies outside the
// years 1583 ... 9999, with the reason in error; day is then left alone.
bool SunTimes(GeoPosition position, int year, int month, int day, SunDay& sunDay,
              std::string& error);

}  // namespace quorvane
