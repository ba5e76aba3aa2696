// The public geo functions over the engine in src/geo: the same figures, in the API's own types.
#include "quorvane/geo.h"

#include "geo/adif_band.h"
#include "geo/geo_path.h"
#include "geo/locator.h"
#include "geo/sun_times.h"

namespace quorvane::geo {

namespace {

GeoPosition Inner(Position position) {
  return {position.latitude, position.longitude};
}

Path Outer(const GeoPath& path) {
  return {path.distanceKm, path.heading, path.longPathDistanceKm, path.longPathHeading};
}

SunMoment Outer(const SunEvent& event) {
  switch (event.kind) {
    case SunEventKind::kAlwaysAbove:
      return {SunState::kAlwaysAbove, 0};
    case SunEventKind::kAlwaysBelow:
      return {SunState::kAlwaysBelow, 0};
    case SunEventKind::kAt:
      break;
  }
  return {SunState::kAt, event.time};
}

}  // namespace

bool LocatorToCentre(std::string_view locator, Position& centre, std::string& error) {
  GeoPosition position;
  if (!::quorvane::LocatorToPosition(locator, position, error)) return false;
  centre = {position.latitude, position.longitude};
  return true;
}

bool LocatorOfPosition(Position position, int length, std::string& locator, std::string& error) {
  return ::quorvane::PositionToLocator(Inner(position), length, locator, error);
}

bool PathOnWgs84(Position from, Position to, Path& path, std::string& error) {
  GeoPath inner;
  if (!::quorvane::Wgs84Path(Inner(from), Inner(to), inner, error)) return false;
  path = Outer(inner);
  return true;
}

bool PathOnSphere(Position from, Position to, Path& path, std::string& error) {
  GeoPath inner;
  if (!::quorvane::SpherePath(Inner(from), Inner(to), inner, error)) return false;
  path = Outer(inner);
  return true;
}

bool SunTimesOn(Position position, int year, int month, int day, SolarDay& solarDay,
                std::string& error) {
  SunDay inner;
  if (!::quorvane::SunTimes(Inner(position), year, month, day, inner, error)) return false;
  solarDay.dawn = Outer(inner.dawn);
  solarDay.sunrise = Outer(inner.sunrise);
  solarDay.noon = inner.noon;
  solarDay.sunset = Outer(inner.sunset);
  solarDay.dusk = Outer(inner.dusk);
  return true;
}

std::optional<Band> FrequencyBand(double mhz) {
  const std::optional<AdifBand> band = ::quorvane::BandOfFrequency(mhz);
  if (!band) return std::nullopt;
  return Band{band->name, band->lowerMhz, band->upperMhz};
}

}  // namespace quorvane::geo
