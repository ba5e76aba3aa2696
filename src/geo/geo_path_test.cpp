#include "geo/geo_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "geo/locator.h"

namespace quorvane {
namespace {

// The WGS-84 ellipsoid's equator and meridian, in km: 2 pi a, and 4 times the quarter meridian
// 10001.965729 km.
constexpr double kEquatorKm = 2 * std::numbers::pi * 6378.137;
constexpr double kMeridianKm = 40007.862917;

GeoPath Wgs84(GeoPosition from, GeoPosition to) {
  GeoPath path;
  std::string error;
  EXPECT_TRUE(Wgs84Path(from, to, path, error)) << error;
  return path;
}

GeoPath Sphere(GeoPosition from, GeoPosition to) {
  GeoPath path;
  std::string error;
  EXPECT_TRUE(SpherePath(from, to, path, error)) << error;
  return path;
}

// Inverse problems with GeographicLib's published solutions: the first from its documentation
// (JFK to LHR), the others from the test cases of its geodtest.cpp (distance in metres there,
// azimuth in -180 ... 180).
TEST(Wgs84Path, AgreesWithGeographicLibsPublishedSolutions) {
  struct Case {
    GeoPosition from;
    GeoPosition to;
    double distanceKm;
    double heading;
  };
  const Case cases[] = {
      {{40.6, -73.8}, {51.6, -0.5}, 5551.759400319, 51.198882845},
      {{35.60777, -139.44815}, {-11.17491, -69.95921}, 8935.2445604818305, 111.098748429560326},
      {{55.52454, 106.05087}, {77.03196, 197.18234}, 4105.0861713924406, 22.020059880982801},
      {{-21.97856, 142.59065}, {41.84138, 98.56635}, 8394.328894657671, 360 - 32.44456876433189},
      {{-17.42761, 173.34268},
       {-15.84784, 5.93557},
       16076.6031631180673,
       360 - 159.033557661192928},
      {{6.96833, 52.74123}, {-7.39675, 206.17291}, 17102.4772496958388, 92.581585386317712},
  };
  for (const Case& c : cases) {
    GeoPath path = Wgs84(c.from, c.to);
    EXPECT_NEAR(path.distanceKm, c.distanceKm, 1e-6) << c.from.latitude;
    EXPECT_NEAR(path.heading, c.heading, 1e-8) << c.from.latitude;
    EXPECT_NEAR(path.longPathHeading, std::fmod(c.heading + 180, 360), 1e-8) << c.from.latitude;
    double distanceKm = 0;
    std::string error;
    ASSERT_TRUE(Wgs84Distance(c.from, c.to, distanceKm, error));
    EXPECT_EQ(distanceKm, path.distanceKm) << c.from.latitude;
  }
}

// Along the equator and along a meridian the way round is a closed geodesic, so the long path
// is exactly its length less the short path; between a place and itself it is a meridian.
TEST(Wgs84Path, LongPathGoesTheOtherWayRound) {
  struct Case {
    GeoPosition from;
    GeoPosition to;
    double roundKm;
    double heading;
  };
  const Case cases[] = {
      {{0, 0}, {0, 10}, kEquatorKm, 90},    {{0, 170}, {0, -170}, kEquatorKm, 90},
      {{10, 0}, {20, 0}, kMeridianKm, 0},   {{60, 30}, {-10, 30}, kMeridianKm, 180},
      {{80, 0}, {80, 180}, kMeridianKm, 0},  // over the pole
  };
  for (const Case& c : cases) {
    GeoPath path = Wgs84(c.from, c.to);
    EXPECT_NEAR(path.distanceKm + path.longPathDistanceKm, c.roundKm, 1e-6) << c.from.latitude;
    EXPECT_NEAR(path.heading, c.heading, 1e-9) << c.from.latitude;
    EXPECT_NEAR(path.longPathHeading, std::fmod(c.heading + 180, 360), 1e-9) << c.from.latitude;
  }

  GeoPath same = Wgs84({51.5, -0.1}, {51.5, -0.1});
  EXPECT_EQ(same.distanceKm, 0);
  EXPECT_EQ(same.heading, 0);
  EXPECT_EQ(same.longPathHeading, 180);
  EXPECT_NEAR(same.longPathDistanceKm, kMeridianKm, 1e-6);

  // Places opposite each other: both ways are half a meridian.
  GeoPath opposite = Wgs84({10, 0}, {-10, 180});
  EXPECT_NEAR(opposite.distanceKm, kMeridianKm / 2, 1e-6);
  EXPECT_NEAR(opposite.longPathDistanceKm, kMeridianKm / 2, 1e-6);
}

// pyhamtools 0.7.9 (calculate_distance, calculate_heading, calculate_distance_longpath) on the
// centres of these locators. Its long path is 40008 km less the short path, 22.17 km short of
// the circumference of its own 6371 km sphere, which is what the long path is taken from here.
TEST(SpherePath, AgreesWithPyhamtoolsAndTheEllipsoidWithinTheirDifference) {
  struct Case {
    const char* from;
    const char* to;
    double distanceKm;
    double heading;
    double longPathDistanceKm;
  };
  const Case cases[] = {
      {"JN48QM", "QF67BF", 16466.413221428298, 74.31363074132389, 23541.586778571702},
      {"FN31PR", "JN58SD", 6330.303294532154, 52.393170249608715, 33677.696705467846},
      {"PM95VQ", "FN20XR", 10842.184216921729, 25.187073968530797, 29165.815783078273},
      {"KP20LE", "RF73MC", 16672.868040477828, 52.781432160265865, 23335.131959522172},
  };
  const double sphereRoundKm = 2 * std::numbers::pi * kSphereRadiusKm;
  for (const Case& c : cases) {
    GeoPosition from;
    GeoPosition to;
    std::string error;
    ASSERT_TRUE(LocatorToPosition(c.from, from, error));
    ASSERT_TRUE(LocatorToPosition(c.to, to, error));
    GeoPath sphere = Sphere(from, to);
    EXPECT_NEAR(sphere.distanceKm, c.distanceKm, 1e-6) << c.from << " " << c.to;
    EXPECT_NEAR(sphere.heading, c.heading, 1e-9) << c.from << " " << c.to;
    EXPECT_NEAR(sphere.longPathDistanceKm, c.longPathDistanceKm + (sphereRoundKm - 40008), 1e-6);
    EXPECT_NEAR(sphere.longPathHeading, c.heading + 180, 1e-9);

    // The sphere's radius lies between the ellipsoid's radii of curvature, 6335 to 6400 km, so
    // its distances stay within about 0.6 % of the geodesic's; headings part by tenths of a
    // degree except between places nearly opposite each other.
    GeoPath ellipsoid = Wgs84(from, to);
    EXPECT_NEAR(ellipsoid.distanceKm / sphere.distanceKm, 1, 0.006) << c.from << " " << c.to;
    EXPECT_NEAR(ellipsoid.heading, sphere.heading, 0.5) << c.from << " " << c.to;
  }
}

TEST(SpherePath, KeepsHeadingsWithinACircle) {
  EXPECT_NEAR(Sphere({0, 0}, {10, -1}).heading, 354.3, 0.1);
  EXPECT_NEAR(Sphere({0, 0}, {10, -1}).longPathHeading, 174.3, 0.1);
  EXPECT_EQ(Sphere({0, 0}, {10, 0}).heading, 0);
  EXPECT_EQ(Sphere({0, 0}, {-10, 0}).longPathHeading, 0);
  EXPECT_EQ(Sphere({20, 5}, {20, 5}).distanceKm, 0);
  EXPECT_NEAR(Sphere({10, 0}, {-10, 180}).distanceKm, std::numbers::pi * kSphereRadiusKm, 1e-6);
}

TEST(GeoPaths, RefuseAPositionOffTheEarth) {
  const GeoPosition bad[] = {{90.5, 0}, {-95, 0}, {NAN, 0}, {0, NAN}, {0, -INFINITY}};
  for (const GeoPosition& position : bad) {
    for (auto figures : {&Wgs84Path, &SpherePath}) {
      GeoPath path;
      path.distanceKm = -1;
      std::string error;
      EXPECT_FALSE(figures(position, {0, 0}, path, error));
      EXPECT_FALSE(figures({0, 0}, position, path, error));
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(path.distanceKm, -1);
    }
    double distanceKm = -1;
    std::string error;
    EXPECT_FALSE(Wgs84Distance(position, {0, 0}, distanceKm, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace quorvane
