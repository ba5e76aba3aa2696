// The geo functions through the library's two faces, C++ and C, which must give the same figures.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "quorvane/geo.h"
#include "quorvane/quorvane.h"

namespace quorvane {
namespace {

TEST(GeoApi, LocatorsToTheirCentresAndBack) {
  struct Case {
    const char* locator;
    double latitude, longitude;
  };
  const Case cases[] = {
      {"JO62", 52.5, 13},
      {"jo62qm", 52.5208333333, 13.375},
      {"FN31pr", 41.7291666667, -72.7083333333},
      {"JN58SD92BW", 48.1372395833, 11.5755208333},
  };
  for (const Case& c : cases) {
    geo::Position centre;
    std::string error;
    ASSERT_TRUE(geo::LocatorToCentre(c.locator, centre, error)) << c.locator << error;
    EXPECT_NEAR(centre.latitude, c.latitude, 1e-9) << c.locator;
    EXPECT_NEAR(centre.longitude, c.longitude, 1e-9) << c.locator;
    double latitude = 0, longitude = 0;
    ASSERT_EQ(quorvane_locator_to_position(c.locator, &latitude, &longitude), 1) << c.locator;
    EXPECT_EQ(latitude, centre.latitude);
    EXPECT_EQ(longitude, centre.longitude);

    // Back from the centre: the same cell, upper case, in a buffer just large enough.
    const int length = static_cast<int>(std::strlen(c.locator));
    std::string upper = c.locator;
    for (char& ch : upper)
      ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::string locator;
    ASSERT_TRUE(geo::LocatorOfPosition(centre, length, locator, error)) << error;
    EXPECT_EQ(locator, upper);
    char out[11];
    ASSERT_EQ(quorvane_position_to_locator(latitude, longitude, length, out, length + 1), 1);
    EXPECT_STREQ(out, upper.c_str());
    EXPECT_EQ(quorvane_position_to_locator(latitude, longitude, length, out, length), 0);
  }
}

TEST(GeoApi, RefusesBadLocatorsAndPositionsLeavingTheOutputAlone) {
  for (const char* bad : {"", "JO6", "SN", "JO62qY", "JO 2", "JO62qm12ab34"}) {
    geo::Position centre{7, 7};
    std::string error;
    EXPECT_FALSE(geo::LocatorToCentre(bad, centre, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    EXPECT_EQ(centre.latitude, 7);
    double latitude = 7, longitude = 7;
    EXPECT_EQ(quorvane_locator_to_position(bad, &latitude, &longitude), 0) << bad;
    EXPECT_EQ(latitude, 7);
  }
  double latitude = 0, longitude = 0;
  EXPECT_EQ(quorvane_locator_to_position(nullptr, &latitude, &longitude), 0);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  char out[16] = "untouched";
  for (const geo::Position off : {geo::Position{91, 0}, geo::Position{0, nan}}) {
    std::string locator = "untouched", error;
    EXPECT_FALSE(geo::LocatorOfPosition(off, 6, locator, error));
    EXPECT_EQ(locator, "untouched");
    EXPECT_EQ(quorvane_position_to_locator(off.latitude, off.longitude, 6, out, sizeof out), 0);
    geo::Path path;
    EXPECT_FALSE(geo::PathOnWgs84(off, {0, 0}, path, error));
    EXPECT_FALSE(geo::PathOnSphere({0, 0}, off, path, error));
    quorvane_path_t cPath;
    EXPECT_EQ(quorvane_path_wgs84(off.latitude, off.longitude, 0, 0, &cPath), 0);
    EXPECT_EQ(quorvane_path_sphere(0, 0, off.latitude, off.longitude, &cPath), 0);
    quorvane_sun_times_t sun;
    EXPECT_EQ(quorvane_sun_times(off.latitude, off.longitude, 2025, 6, 21, &sun), 0);
  }
  EXPECT_EQ(quorvane_position_to_locator(52, 13, 5, out, sizeof out), 0);
  EXPECT_STREQ(out, "untouched");
}

// GeographicLib's published solution for JFK to LHR, and the great circle on the 6371 km sphere
// by the haversine formula (the figure pyhamtools gives): the ellipsoid's path is 15 km longer.
TEST(GeoApi, PathsOnTheEllipsoidAndOnTheSphere) {
  const geo::Position jfk{40.6, -73.8}, lhr{51.6, -0.5};
  struct Case {
    bool (*cxx)(geo::Position, geo::Position, geo::Path&, std::string&);
    int (*c)(double, double, double, double, quorvane_path_t*);
    double distanceKm, heading, tolerance, roundKm;
  };
  const Case cases[] = {
      {geo::PathOnWgs84, quorvane_path_wgs84, 5551.759400319, 51.198882845, 1e-6, 0},
      {geo::PathOnSphere, quorvane_path_sphere, 5536.884339357, 51.169272672, 1e-6, 40030.173592},
  };
  for (const Case& c : cases) {
    geo::Path path;
    std::string error;
    ASSERT_TRUE(c.cxx(jfk, lhr, path, error)) << error;
    EXPECT_NEAR(path.distanceKm, c.distanceKm, c.tolerance);
    EXPECT_NEAR(path.heading, c.heading, c.tolerance);
    EXPECT_NEAR(path.longPathHeading, c.heading + 180, c.tolerance);
    if (c.roundKm != 0) {
      EXPECT_NEAR(path.distanceKm + path.longPathDistanceKm, c.roundKm, 1e-6);
    }
    EXPECT_GT(path.longPathDistanceKm, 34000);

    quorvane_path_t cPath;
    ASSERT_EQ(c.c(jfk.latitude, jfk.longitude, lhr.latitude, lhr.longitude, &cPath), 1);
    EXPECT_EQ(cPath.distance_km, path.distanceKm);
    EXPECT_EQ(cPath.heading, path.heading);
    EXPECT_EQ(cPath.long_path_distance_km, path.longPathDistanceKm);
    EXPECT_EQ(cPath.long_path_heading, path.longPathHeading);
    EXPECT_EQ(c.c(0, 0, 1, 1, nullptr), 0);
  }
}

constexpr std::int64_t kJune21Of2025 = 1750464000;  // 2025-06-21 00:00 UTC

// London's sunrise and sunset on midsummer's day by a published table (03:42:38 and 20:22:06
// UTC), and Tromsø (69.65 N, 18.96 E) under the midnight sun then and in the polar night at
// midwinter, when the sun still climbs to civil twilight at noon.
TEST(GeoApi, SunTimesSayThePolarDayAndNightAsSuch) {
  geo::SolarDay london;
  std::string error;
  ASSERT_TRUE(geo::SunTimesOn({51.5, -0.125}, 2025, 6, 21, london, error)) << error;
  ASSERT_EQ(london.sunrise.state, geo::SunState::kAt);
  EXPECT_NEAR(static_cast<double>(london.sunrise.time), kJune21Of2025 + 3 * 3600 + 42 * 60 + 38,
              60);
  EXPECT_NEAR(static_cast<double>(london.sunset.time), kJune21Of2025 + 20 * 3600 + 22 * 60 + 6, 60);
  EXPECT_LT(london.dawn.time, london.sunrise.time);
  EXPECT_GT(london.dusk.time, london.sunset.time);
  EXPECT_FALSE(london.PolarDay() || london.PolarNight());
  quorvane_sun_times_t cLondon;
  ASSERT_EQ(quorvane_sun_times(51.5, -0.125, 2025, 6, 21, &cLondon), 1);
  EXPECT_EQ(cLondon.sunrise.state, QUORVANE_SUN_AT);
  EXPECT_EQ(cLondon.sunrise.time, london.sunrise.time);
  EXPECT_EQ(cLondon.dusk.time, london.dusk.time);
  EXPECT_EQ(cLondon.noon, london.noon);
  EXPECT_EQ(cLondon.polar_day + cLondon.polar_night, 0);

  geo::SolarDay summer, winter;
  ASSERT_TRUE(geo::SunTimesOn({69.65, 18.96}, 2025, 6, 21, summer, error)) << error;
  EXPECT_TRUE(summer.PolarDay());
  EXPECT_EQ(summer.dusk.state, geo::SunState::kAlwaysAbove);
  EXPECT_EQ(summer.sunrise.time, 0);
  ASSERT_TRUE(geo::SunTimesOn({69.65, 18.96}, 2025, 12, 21, winter, error)) << error;
  EXPECT_TRUE(winter.PolarNight());
  EXPECT_EQ(winter.dawn.state, geo::SunState::kAt);

  quorvane_sun_times_t cSummer, cWinter;
  ASSERT_EQ(quorvane_sun_times(69.65, 18.96, 2025, 6, 21, &cSummer), 1);
  EXPECT_EQ(cSummer.polar_day, 1);
  EXPECT_EQ(cSummer.polar_night, 0);
  EXPECT_EQ(cSummer.sunset.state, QUORVANE_SUN_ALWAYS_ABOVE);
  EXPECT_EQ(cSummer.sunset.time, 0);
  ASSERT_EQ(quorvane_sun_times(69.65, 18.96, 2025, 12, 21, &cWinter), 1);
  EXPECT_EQ(cWinter.polar_night, 1);
  EXPECT_EQ(cWinter.sunrise.state, QUORVANE_SUN_ALWAYS_BELOW);
  EXPECT_EQ(cWinter.dawn.state, QUORVANE_SUN_AT);

  geo::SolarDay untouched;
  untouched.noon = 7;
  EXPECT_FALSE(geo::SunTimesOn({51.5, 0}, 2025, 2, 29, untouched, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(untouched.noon, 7);
  EXPECT_EQ(quorvane_sun_times(51.5, 0, 2025, 2, 29, &cLondon), 0);
  EXPECT_EQ(quorvane_sun_times(51.5, 0, 2025, 6, 21, nullptr), 0);
}

TEST(GeoApi, BandsOfFrequenciesToTheirEdges) {
  struct Case {
    double mhz;
    const char* band;  // nullptr: outside every band
  };
  const Case cases[] = {
      {14.0, "20m"},      {14.35, "20m"},
      {14.3501, nullptr}, {13.9999, nullptr},
      {54, "6m"},         {54.0001, "5m"},
      {432.1, "70cm"},    {0, nullptr},
      {-14.1, nullptr},   {std::numeric_limits<double>::quiet_NaN(), nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<geo::Band> band = geo::FrequencyBand(c.mhz);
    const char* name = quorvane_band_of_frequency(c.mhz);
    if (c.band == nullptr) {
      EXPECT_FALSE(band) << c.mhz;
      EXPECT_EQ(name, nullptr) << c.mhz;
      continue;
    }
    ASSERT_TRUE(band) << c.mhz;
    EXPECT_EQ(band->name, c.band);
    EXPECT_LE(band->lowerMhz, c.mhz);
    EXPECT_GE(band->upperMhz, c.mhz);
    EXPECT_STREQ(name, c.band);
  }
}

}  // namespace
}  // namespace quorvane
