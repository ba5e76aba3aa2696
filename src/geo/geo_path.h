// Distance and beam heading between two places, the short way and the long way round, in two
// figures: on the WGS-84 ellipsoid (geodesics by GeographicLib, exact to a few nanometres) and
// on a sphere of radius 6371 km (the great circle most logging programs give), so that a user
// can tell which of them another program shows. The two differ by up to some 0.6 % in
// distance, and in heading by tenths of a degree, or by degrees between places nearly opposite
// each other, where the Earth's flattening turns the shortest path noticeably.
#pragma once

#include <string>

#include "geo/geo_position.h"

namespace quorvane {

inline constexpr double kSphereRadiusKm = 6371;

struct GeoPath {
  double distanceKm = 0;  // the short path
  double heading =
      0;  // initial heading of the short path, degrees from true north, 0 <= heading < 360
  double longPathDistanceKm = 0;  // the other way round
  double longPathHeading = 0;     // heading + 180, within 0 <= heading < 360
};

// On the WGS-84 ellipsoid. The short path is the shortest geodesic. A geodesic on the
// ellipsoid does not in general close on itself, so the long path is taken as the two
// geodesics from `from` to the point opposite the short path's midpoint (its antipode) and
// from there to `to`: on a sphere that is exactly the great circle the other way round, and on
// the ellipsoid, along the equator or a meridian, it is the way round less the short path. Between
// one place and itself the heading is 0 and the long path is a meridian's length. False when
// ValidPosition refuses either position, with the reason in error; path is then left alone.
bool Wgs84Path(GeoPosition from, GeoPosition to, GeoPath& path, std::string& error);

// The short path's length alone on the WGS-84 ellipsoid, as Wgs84Path gives it: one geodesic
// to solve where the whole path takes three. False as Wgs84Path.
bool Wgs84Distance(GeoPosition from, GeoPosition to, double& distanceKm, std::string& error);

// On a sphere of radius kSphereRadiusKm: the great circle's length (pyhamtools' haversine
// figure, to rounding) and initial heading, and the long path as the sphere's circumference (2 pi
// 6371 = 40030.17 km) less the short path. False as Wgs84Path.
bool SpherePath(GeoPosition from, GeoPosition to, GeoPath& path, std::string& error);

}  // namespace quorvane
