#include "geo/geo_path.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <cmath>
#include <numbers>

namespace quorvane {

namespace {

// Into 0 <= degrees < 360; GeographicLib gives azimuths in -180 ... 180.
double Heading(double degrees) {
  double h = std::fmod(degrees, 360);
  if (h < 0) h += 360;
  // -1e-17 + 360 rounds to 360 itself.
  return h >= 360 ? 0 : h;
}

GeoPosition Antipode(double latitude, double longitude) {
  return {-latitude, longitude > 0 ? longitude - 180 : longitude + 180};
}

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

}  // namespace

bool Wgs84Path(GeoPosition from, GeoPosition to, GeoPath& path, std::string& error) {
  if (!ValidPosition(from, error) || !ValidPosition(to, error)) return false;
  const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
  GeographicLib::GeodesicLine line = earth.InverseLine(
      from.latitude, from.longitude, to.latitude, to.longitude,
      GeographicLib::Geodesic::LATITUDE | GeographicLib::Geodesic::LONGITUDE |
          GeographicLib::Geodesic::AZIMUTH | GeographicLib::Geodesic::DISTANCE_IN);
  double distance = line.Distance();
  double midLatitude = 0;
  double midLongitude = 0;
  line.Position(distance / 2, midLatitude, midLongitude);
  GeoPosition far = Antipode(midLatitude, midLongitude);
  double firstLeg = 0;
  double secondLeg = 0;
  earth.Inverse(from.latitude, from.longitude, far.latitude, far.longitude, firstLeg);
  earth.Inverse(far.latitude, far.longitude, to.latitude, to.longitude, secondLeg);

  path.distanceKm = distance / 1000;
  // GeographicLib gives a place and itself a heading of 180 at some latitudes; there is none.
  path.heading = distance == 0 ? 0 : Heading(line.Azimuth());
  path.longPathDistanceKm = (firstLeg + secondLeg) / 1000;
  path.longPathHeading = Heading(path.heading + 180);
  return true;
}

bool Wgs84Distance(GeoPosition from, GeoPosition to, double& distanceKm, std::string& error) {
  if (!ValidPosition(from, error) || !ValidPosition(to, error)) return false;
  double distance = 0;
  GeographicLib::Geodesic::WGS84().Inverse(from.latitude, from.longitude, to.latitude, to.longitude,
                                           distance);
  distanceKm = distance / 1000;
  return true;
}

bool SpherePath(GeoPosition from, GeoPosition to, GeoPath& path, std::string& error) {
  if (!ValidPosition(from, error) || !ValidPosition(to, error)) return false;
  double lat1 = Radians(from.latitude);
  double lat2 = Radians(to.latitude);
  double dLon = Radians(to.longitude - from.longitude);
  // The central angle by atan2 of its sine and cosine (Vincenty's form for the sphere), exact
  // to rounding everywhere; the haversine pyhamtools uses loses some 0.1 m near the antipode.
  double y = std::hypot(
      std::cos(lat2) * std::sin(dLon),
      std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon));
  double x = std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(dLon);
  double angle = std::atan2(y, x);
  double bearing = std::atan2(
      std::sin(dLon) * std::cos(lat2),
      std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon));

  path.distanceKm = kSphereRadiusKm * angle;
  path.heading = Heading(bearing * 180 / std::numbers::pi);
  path.longPathDistanceKm = 2 * std::numbers::pi * kSphereRadiusKm - path.distanceKm;
  path.longPathHeading = Heading(path.heading + 180);
  return true;
}

}  // namespace quorvane
