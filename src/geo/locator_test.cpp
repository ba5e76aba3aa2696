#include "geo/locator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace quorvane {
namespace {

TEST(LocatorToPosition, GivesTheCentreOfTheCell) {
  struct Case {
    const char* locator;
    double latitude;
    double longitude;
  };
  const Case cases[] = {
      {"JN", 45, 10},
      {"JN48", 48.5, 9},
      {"JN48QM", 48.5208333333, 9.375},
      {"jn48qm", 48.5208333333, 9.375},
      {"Jn48qM", 48.5208333333, 9.375},
      {"FN31pr", 41.7291666667, -72.7083333333},
      {"JN48QM12", 48.5104166667, 9.3458333333},
      {"JN58SD92BW", 48.1372395833, 11.5755208333},
      {"AA00AA", -89.9791666667, -179.9583333333},
      {"RR99XX", 89.9791666667, 179.9583333333},
      {"RR99XX99XX", 89.9999131944, 179.9998263889},
  };
  for (const Case& c : cases) {
    GeoPosition position;
    std::string error;
    ASSERT_TRUE(LocatorToPosition(c.locator, position, error)) << c.locator << ": " << error;
    EXPECT_NEAR(position.latitude, c.latitude, 1e-9) << c.locator;
    EXPECT_NEAR(position.longitude, c.longitude, 1e-9) << c.locator;
  }
}

TEST(LocatorToPosition, RefusesWhatIsNoLocator) {
  struct Case {
    const char* locator;
    const char* error;
  };
  const Case cases[] = {
      {"", "not 0"},
      {"J", "not 1"},
      {"JN4", "not 3"},
      {"JN48QM1", "not 7"},
      {"JN48QM12AB34", "not 12"},
      {"SN", "character 1 of a locator is A to R (the field)"},
      {"JS48", "character 2"},
      {"1N48", "character 1"},
      {"JN4A", "character 4 of a locator is 0 to 9 (the square)"},
      {"JN48QY", "character 6 of a locator is A to X (the subsquare)"},
      {"JN48Q1", "character 6"},
      {"JN48QMA2", "character 7 of a locator is 0 to 9 (the extended square)"},
      {"JN48QM12AY", "character 10"},
      {" JN48", "not 5"},
      {"JN 8", "character 3"},
      {"\xC4N48", "character 1"},
  };
  for (const Case& c : cases) {
    GeoPosition position{1, 2};
    std::string error;
    EXPECT_FALSE(LocatorToPosition(c.locator, position, error)) << c.locator;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.locator << ": " << error;
    EXPECT_EQ(position.latitude, 1);
    EXPECT_EQ(position.longitude, 2);
  }
}

TEST(PositionToLocator, NamesTheCellHoldingThePosition) {
  struct Case {
    double latitude;
    double longitude;
    int length;
    const char* locator;
  };
  const Case cases[] = {
      {41.714775, -72.727260, 6, "FN31PR"},  // ARRL's headquarters at Newington, Connecticut
      {48.1372, 11.5756, 10, "JN58SD92BW"},
      {0, 0, 2, "JJ"},
      {-0.0000001, -0.0000001, 4, "II99"},
      {48.5, 9, 4, "JN48"},  // a cell holds its south-western corner
      {90, 180, 10, "AR09AX09AX"},
      {-90, -180, 4, "AA00"},
      {45, 190, 4, "AN55"},  // longitudes wrap
      {45, -540, 4, "AN05"},
      {45, 179.99999999999, 4, "RN95"},
  };
  for (const Case& c : cases) {
    std::string locator;
    std::string error;
    ASSERT_TRUE(PositionToLocator({c.latitude, c.longitude}, c.length, locator, error))
        << c.latitude << " " << c.longitude << ": " << error;
    EXPECT_EQ(locator, c.locator) << c.latitude << " " << c.longitude;
  }
}

TEST(PositionToLocator, RefusesBadLengthsAndPositions) {
  struct Case {
    double latitude;
    double longitude;
    int length;
    const char* error;
  };
  const Case cases[] = {
      {0, 0, 0, "2, 4, 6, 8 or 10"},  {0, 0, 3, "2, 4, 6, 8 or 10"}, {0, 0, 12, "2, 4, 6, 8 or 10"},
      {0, 0, -2, "2, 4, 6, 8 or 10"}, {90.000001, 0, 6, "latitude"}, {-91, 0, 6, "latitude"},
      {NAN, 0, 6, "latitude"},        {0, INFINITY, 6, "longitude"},
  };
  for (const Case& c : cases) {
    std::string locator = "unchanged";
    std::string error;
    EXPECT_FALSE(PositionToLocator({c.latitude, c.longitude}, c.length, locator, error))
        << c.latitude << " " << c.longitude << " " << c.length;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(locator, "unchanged");
  }
}

// Every 4-character cell, and a sample of 10-character ones: the centre of a cell lies in the
// cell itself and in each of the larger cells its leading characters name.
TEST(PositionToLocator, FindsEachCellFromItsCentre) {
  std::string locator = "AA00";
  for (char f1 = 'A'; f1 <= 'R'; ++f1) {
    for (char f2 = 'A'; f2 <= 'R'; ++f2) {
      for (char s1 = '0'; s1 <= '9'; ++s1) {
        for (char s2 = '0'; s2 <= '9'; ++s2) {
          locator = {f1, f2, s1, s2};
          GeoPosition centre;
          std::string back;
          std::string error;
          ASSERT_TRUE(LocatorToPosition(locator, centre, error));
          ASSERT_TRUE(PositionToLocator(centre, 4, back, error));
          ASSERT_EQ(back, locator);
        }
      }
    }
  }

  std::mt19937 random(31);
  auto pick = [&](char first, int count) {
    return static_cast<char>(first + std::uniform_int_distribution<int>(0, count - 1)(random));
  };
  for (int i = 0; i < 20000; ++i) {
    locator = {pick('A', 18), pick('A', 18), pick('0', 10), pick('0', 10), pick('A', 24),
               pick('A', 24), pick('0', 10), pick('0', 10), pick('A', 24), pick('A', 24)};
    GeoPosition centre;
    std::string error;
    ASSERT_TRUE(LocatorToPosition(locator, centre, error));
    for (int length = 2; length <= 10; length += 2) {
      std::string back;
      ASSERT_TRUE(PositionToLocator(centre, length, back, error));
      ASSERT_EQ(back, locator.substr(0, length));
    }
  }
}

}  // namespace
}  // namespace quorvane
