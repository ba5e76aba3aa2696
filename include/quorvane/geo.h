// What an operator turns an antenna by, for C++ programs: Maidenhead locators and positions,
// distance and beam heading (short and long path) between two places, sunrise and sunset with
// civil twilight, and ADIF's band of a frequency.
//
//   quorvane::geo::Position home, dx;
//   std::string error;
//   if (!quorvane::geo::LocatorToCentre("JO62qm", home, error)) { /* error says why */ }
//   quorvane::geo::LocatorToCentre("FN31pr", dx, error);
//   quorvane::geo::Path path;
//   quorvane::geo::PathOnWgs84(home, dx, path, error);  // path.distanceKm, path.heading, ...
//
// Two figures of every path: PathOnWgs84 solves the geodesic on the WGS-84 ellipsoid (the
// Earth's shape as GPS knows it; exact to a few nanometres), PathOnSphere the great circle on a
// sphere of radius 6371 km, which is what most logging programs and peers such as pyhamtools
// give. They differ by up to some 0.6 % in distance and by tenths of a degree in heading (by
// degrees between places nearly opposite each other): take the sphere's to compare with such a
// program, the ellipsoid's for the truth.
//
// Nothing here throws, ends the process or writes to a standard stream: failures come back as
// false, with the reason in error, and leave the output alone. Every function may be called from
// any number of threads at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quorvane/export.h"

namespace quorvane::geo {

// A place in the WGS-84 datum: degrees, North- and East-positive.
struct Position {
  double latitude = 0;   // -90 ... 90
  double longitude = 0;  // any finite value; -180 ... 180 as these functions give it
};

// The centre of the cell a locator of 2, 4, 6, 8 or 10 characters names ("JO62", "jo62qm",
// "JO62QM47"), letters in any case. False for anything else.
QUORVANE_EXPORT bool LocatorToCentre(std::string_view locator, Position& centre,
                                     std::string& error);

// The locator of the given length (2, 4, 6, 8 or 10) of the cell holding position, in upper
// case ("JO62QM"). A cell holds its southern and western edges; longitude 180 is 180 W. False
// for another length or a position off the Earth (latitude beyond 90, not a finite number).
QUORVANE_EXPORT bool LocatorOfPosition(Position position, int length, std::string& locator,
                                       std::string& error);

struct Path {
  double distanceKm = 0;          // the short path
  double heading = 0;             // its initial heading, degrees from true north, 0 <= h < 360
  double longPathDistanceKm = 0;  // the other way round
  double longPathHeading = 0;     // the long path's initial heading: heading + 180 (mod 360)
};

// On the WGS-84 ellipsoid, by GeographicLib. The long path runs through the point opposite the
// short path's midpoint (a geodesic on the ellipsoid does not close on itself). Between a place
// and itself the heading is 0 and the long path a meridian's length. False for a position off
// the Earth.
QUORVANE_EXPORT bool PathOnWgs84(Position from, Position to, Path& path, std::string& error);

// On a sphere of radius 6371 km: the great circle, as pyhamtools and most loggers figure it; the
// long path is the circumference (40030.17 km) less the short one. False as PathOnWgs84.
QUORVANE_EXPORT bool PathOnSphere(Position from, Position to, Path& path, std::string& error);

// Seconds since 1970-01-01 00:00:00 UTC, as Data::Resolve takes them.
using UtcSeconds = std::int64_t;

enum class SunState {
  kAt,           // the event happens, at `time`
  kAlwaysAbove,  // the sun stays above the event's altitude all day: polar day, or no dusk
  kAlwaysBelow,  // it stays below all day: polar night, or no dawn
};

struct SunMoment {
  SunState state = SunState::kAt;
  UtcSeconds time = 0;  // only when state is kAt; never a made-up time otherwise
};

// One solar day at a place, in time order. Far east or west of Greenwich its morning events can
// fall on the UTC day before, or its evening ones on the day after.
struct SolarDay {
  SunMoment dawn;     // morning civil twilight begins: the sun's centre 6 degrees below
  SunMoment sunrise;  // the sun's upper limb rises over a sea horizon
  UtcSeconds noon = 0;
  SunMoment sunset;
  SunMoment dusk;  // evening civil twilight ends

  // The sun neither rises nor sets: it stays up (the midnight sun) or down all day. On the day
  // the midnight sun begins or ends one of the two can happen without the other; each event's
  // state says so.
  bool PolarDay() const {
    return sunrise.state == SunState::kAlwaysAbove && sunset.state == SunState::kAlwaysAbove;
  }
  bool PolarNight() const {
    return sunrise.state == SunState::kAlwaysBelow && sunset.state == SunState::kAlwaysBelow;
  }
};

// Dawn, sunrise, noon, sunset and dusk at a place on a day (the Gregorian date, as in UTC), by
// NOAA's solar calculator's algorithm refined at each event: within a minute of an almanac's
// times (within seconds up to 60 degrees of latitude). False for a position off the Earth or a
// date that does not exist or lies outside the years 1583 ... 9999.
QUORVANE_EXPORT bool SunTimesOn(Position position, int year, int month, int day, SolarDay& solarDay,
                                std::string& error);

struct Band {
  std::string_view name;  // as ADIF writes it: "160m", "70cm", "submm"; lasts as the program
  double lowerMhz = 0;    // both edges belong to the band
  double upperMhz = 0;
};

// The ADIF band holding a frequency in MHz (ADIF's Band enumeration); nothing for a frequency
// outside every band.
QUORVANE_EXPORT std::optional<Band> FrequencyBand(double mhz);

}  // namespace quorvane::geo
