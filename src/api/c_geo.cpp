// The C API's geo functions over the public C++ ones.
#include <cstring>
#include <optional>
#include <string>

#include "quorvane/geo.h"
#include "quorvane/quorvane_geo.h"

namespace {

namespace geo = quorvane::geo;

int FillPath(bool (*solve)(geo::Position, geo::Position, geo::Path&, std::string&),
             geo::Position from, geo::Position to, quorvane_path_t* out) {
  geo::Path path;
  std::string error;
  if (out == nullptr || !solve(from, to, path, error)) return 0;
  *out = {path.distanceKm, path.heading, path.longPathDistanceKm, path.longPathHeading};
  return 1;
}

quorvane_sun_event_t Event(geo::SunMoment moment) {
  switch (moment.state) {
    case geo::SunState::kAlwaysAbove:
      return {QUORVANE_SUN_ALWAYS_ABOVE, 0};
    case geo::SunState::kAlwaysBelow:
      return {QUORVANE_SUN_ALWAYS_BELOW, 0};
    case geo::SunState::kAt:
      break;
  }
  return {QUORVANE_SUN_AT, moment.time};
}

}  // namespace

extern "C" {

int quorvane_locator_to_position(const char* locator, double* latitude, double* longitude) {
  geo::Position centre;
  std::string error;
  if (locator == nullptr || latitude == nullptr || longitude == nullptr ||
      !geo::LocatorToCentre(locator, centre, error)) {
    return 0;
  }
  *latitude = centre.latitude;
  *longitude = centre.longitude;
  return 1;
}

int quorvane_position_to_locator(double latitude, double longitude, int length, char* out,
                                 size_t size) {
  std::string locator;
  std::string error;
  if (out == nullptr || !geo::LocatorOfPosition({latitude, longitude}, length, locator, error) ||
      locator.size() >= size) {
    return 0;
  }
  std::memcpy(out, locator.c_str(), locator.size() + 1);
  return 1;
}

int quorvane_path_wgs84(double from_latitude, double from_longitude, double to_latitude,
                        double to_longitude, quorvane_path_t* out) {
  return FillPath(geo::PathOnWgs84, {from_latitude, from_longitude}, {to_latitude, to_longitude},
                  out);
}

int quorvane_path_sphere(double from_latitude, double from_longitude, double to_latitude,
                         double to_longitude, quorvane_path_t* out) {
  return FillPath(geo::PathOnSphere, {from_latitude, from_longitude}, {to_latitude, to_longitude},
                  out);
}

int quorvane_sun_times(double latitude, double longitude, int year, int month, int day,
                       quorvane_sun_times_t* out) {
  geo::SolarDay solarDay;
  std::string error;
  if (out == nullptr ||
      !geo::SunTimesOn({latitude, longitude}, year, month, day, solarDay, error)) {
    return 0;
  }
  out->dawn = Event(solarDay.dawn);
  out->sunrise = Event(solarDay.sunrise);
  out->noon = solarDay.noon;
  out->sunset = Event(solarDay.sunset);
  out->dusk = Event(solarDay.dusk);
  out->polar_day = solarDay.PolarDay() ? 1 : 0;
  out->polar_night = solarDay.PolarNight() ? 1 : 0;
  return 1;
}

const char* quorvane_band_of_frequency(double mhz) {
  const std::optional<geo::Band> band = geo::FrequencyBand(mhz);
  // The band table's names are string literals, so each view ends in a NUL.
  return band ? band->name.data() : nullptr;
}

}  // extern "C"
