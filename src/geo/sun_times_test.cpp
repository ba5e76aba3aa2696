#include "geo/sun_times.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace quorvane {
namespace {

constexpr UtcSeconds kAbove = -1;  // the sun stays above the event's altitude all day
constexpr UtcSeconds kBelow = -2;  // the sun stays below it

// Seconds since 1970 of a UTC date and time, for the tables below.
UtcSeconds Utc(int year, int month, int day, int hour, int minute, int second) {
  // Days from the civil date, as timegm would give them where it exists.
  int y = year - (month <= 2);
  int era = y / 400;
  int yoe = y - era * 400;
  int doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  UtcSeconds days = era * 146097LL + doe - 719468;
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

UtcSeconds Flatten(const SunEvent& event) {
  switch (event.kind) {
    case SunEventKind::kAlwaysAbove:
      return kAbove;
    case SunEventKind::kAlwaysBelow:
      return kBelow;
    case SunEventKind::kAt:
      break;
  }
  return event.time;
}

// An event as a table writes it: "2024-12-21 07:23:38" (UTC), "above" or "below".
UtcSeconds Event(const char* text) {
  std::string event = text;
  if (event == "above") return kAbove;
  if (event == "below") return kBelow;
  auto number = [&](std::size_t at, std::size_t length) {
    return std::stoi(event.substr(at, length));
  };
  return Utc(number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2));
}

struct Expected {
  const char* place;
  GeoPosition position;
  int year, month, day;
  const char* events[5];  // dawn, sunrise, noon, sunset, dusk
};

void ExpectDay(const Expected& e, int toleranceSeconds) {
  SunDay day;
  std::string error;
  ASSERT_TRUE(SunTimes(e.position, e.year, e.month, e.day, day, error)) << e.place << error;
  const UtcSeconds got[] = {Flatten(day.dawn), Flatten(day.sunrise), day.noon, Flatten(day.sunset),
                            Flatten(day.dusk)};
  const char* names[] = {"dawn", "sunrise", "noon", "sunset", "dusk"};
  for (int i = 0; i < 5; ++i) {
    UtcSeconds want = Event(e.events[i]);
    if (want < 0) {
      EXPECT_EQ(got[i], want) << e.place << " " << names[i];
    } else {
      EXPECT_NEAR(static_cast<double>(got[i]), static_cast<double>(want), toleranceSeconds)
          << e.place << " " << names[i];
    }
  }
}

// A published table: sunrise and sunset at the Houses of Parliament, London (51.5 N,
// 0.125 W), 21 June 2025, 04:42:38 and 21:22:06 BST, as a table published the day before
// ("Summer Solstice London", news.najib.digital) gives them.
TEST(SunTimes, AgreesWithAPublishedTableWithinAMinute) {
  SunDay day;
  std::string error;
  ASSERT_TRUE(SunTimes({51.5, -0.125}, 2025, 6, 21, day, error)) << error;
  EXPECT_NEAR(static_cast<double>(Flatten(day.sunrise)),
              static_cast<double>(Utc(2025, 6, 21, 3, 42, 38)), 60);
  EXPECT_NEAR(static_cast<double>(Flatten(day.sunset)),
              static_cast<double>(Utc(2025, 6, 21, 20, 22, 6)), 60);
}

// Against PyEphem 4.1.4 (XEphem's libastro), with the
// almanac's conventions: the upper limb 34' below a sea horizon for sunrise and sunset, the
// centre 6 degrees below for civil twilight, no further refraction. Far east and west the
// day's morning or evening falls on the next or previous UTC day; near the poles the sun
// stays up, or down, or reaches civil twilight only.
TEST(SunTimes, AgreesWithAnEphemerisAcrossTheWorld) {
  // clang-format off
  const Expected days[] = {
      {"London", {51.5074, -0.1278}, 2024, 12, 21,
       {"2024-12-21 07:23:38", "2024-12-21 08:03:57", "2024-12-21 11:58:48",
        "2024-12-21 15:53:39", "2024-12-21 16:33:57"}},
      {"Sydney", {-33.8688, 151.2093}, 2024, 1, 15,
       {"2024-01-14 18:30:38", "2024-01-14 18:58:59", "2024-01-15 02:04:14",
        "2024-01-15 09:09:08", "2024-01-15 09:37:25"}},
      {"Honolulu", {21.3, -157.86}, 2024, 9, 1,
       {"2024-09-01 15:52:38", "2024-09-01 16:15:10", "2024-09-01 22:31:08",
        "2024-09-02 04:46:47", "2024-09-02 05:09:17"}},
      {"Quito", {-0.1807, -78.4678}, 2024, 3, 20,
       {"2024-03-20 10:57:12", "2024-03-20 11:17:51", "2024-03-20 17:21:06",
        "2024-03-20 23:24:21", "2024-03-20 23:45:01"}},
      {"Reykjavik, no civil twilight", {64.1466, -21.9426}, 2024, 6, 21,
       {"above", "2024-06-21 02:55:25", "2024-06-21 13:29:42", "2024-06-22 00:03:52", "above"}},
      {"Tromso, polar day", {69.6492, 18.9553}, 2024, 6, 21,
       {"above", "above", "2024-06-21 10:46:05", "above", "above"}},
      {"Tromso, polar night", {69.6492, 18.9553}, 2024, 12, 21,
       {"2024-12-21 08:31:31", "below", "2024-12-21 10:42:26", "below", "2024-12-21 12:53:21"}},
      {"Longyearbyen, polar night", {78.2232, 15.6267}, 2024, 12, 21,
       {"below", "below", "2024-12-21 10:55:45", "below", "below"}},
      {"McMurdo, polar day", {-77.85, 166.67}, 2024, 12, 21,
       {"above", "above", "2024-12-21 00:51:22", "above", "above"}},
      {"North Pole", {90, 0}, 2024, 9, 10,
       {"above", "above", "2024-09-10 11:57:00", "above", "above"}},
      // The sun circles 5 degrees below the horizon: never up, never darker than civil
      // twilight.
      {"South Pole", {-90, 0}, 2024, 9, 10,
       {"above", "below", "2024-09-10 11:57:00", "below", "above"}},
  };
  // clang-format on
  for (const Expected& e : days)
    ExpectDay(e, 60);
}

// Across the globe and the year: the events that happen come in their order, and a sun that
// never sets below the horizon never reaches civil twilight either.
TEST(SunTimes, KeepsTheDayInOrder) {
  for (double latitude = -89; latitude <= 89; latitude += 6.5) {
    for (int month = 1; month <= 12; ++month) {
      for (int dayOfMonth = 1; dayOfMonth <= 28; dayOfMonth += 9) {
        SunDay day;
        std::string error;
        ASSERT_TRUE(SunTimes({latitude, 100}, 2025, month, dayOfMonth, day, error));
        UtcSeconds last = INT64_MIN;
        for (const SunEvent* event : {&day.dawn, &day.sunrise}) {
          if (event->kind != SunEventKind::kAt) continue;
          EXPECT_LT(last, event->time) << latitude << " " << month;
          last = event->time;
        }
        EXPECT_LT(last, day.noon);
        last = day.noon;
        for (const SunEvent* event : {&day.sunset, &day.dusk}) {
          if (event->kind != SunEventKind::kAt) continue;
          EXPECT_LT(last, event->time) << latitude << " " << month;
          last = event->time;
        }
        if (day.sunrise.kind == SunEventKind::kAlwaysAbove) {
          EXPECT_EQ(day.dawn.kind, SunEventKind::kAlwaysAbove);
        }
        if (day.dawn.kind == SunEventKind::kAlwaysBelow) {
          EXPECT_EQ(day.sunrise.kind, SunEventKind::kAlwaysBelow);
        }
      }
    }
  }
}

TEST(SunTimes, RefusesDatesThatDoNotExistAndPositionsOffTheEarth) {
  struct Case {
    GeoPosition position;
    int year, month, day;
  };
  const Case cases[] = {
      {{0, 0}, 2023, 2, 29},  {{0, 0}, 2100, 2, 29}, {{0, 0}, 2024, 4, 31},
      {{0, 0}, 2024, 13, 1},  {{0, 0}, 2024, 0, 1},  {{0, 0}, 2024, 1, 0},
      {{0, 0}, 1582, 12, 31}, {{91, 0}, 2024, 1, 1}, {{0, NAN}, 2024, 1, 1},
  };
  for (const Case& c : cases) {
    SunDay day;
    day.noon = 7;
    std::string error;
    EXPECT_FALSE(SunTimes(c.position, c.year, c.month, c.day, day, error))
        << c.year << "-" << c.month << "-" << c.day;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(day.noon, 7);
  }
  SunDay leap;
  std::string error;
  EXPECT_TRUE(SunTimes({0, 0}, 2000, 2, 29, leap, error)) << error;
}

}  // namespace
}  // namespace quorvane
