// Sunrise, sunset and civil twilight for a place and a day, by NOAA's solar calculator's
// algorithm (Meeus's low-precision solar position), each time refined with the sun's position
// at that time. Set beside PyEphem (XEphem's ephemeris) on every third day of 2025, the times
// agree within 10 seconds up to 60 degrees of latitude and within 40 seconds at the polar
// circles and at 78 N, where the sun crosses the horizon at a shallow angle. On the few days
// the sun only grazes the horizon, as the midnight sun begins or ends, a dip of a few minutes
// can come out as no event, or the reverse.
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
