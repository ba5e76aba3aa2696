#include "clublog/clublog_time.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// 2014-04-12 08:30:04 UTC, and that day's midnight.
constexpr ClublogTime kMorning = 1397291404;
constexpr ClublogTime kMidnight = 1397260800;

TEST(ClublogTimeTest, ReadsEveryFormOfAContactTime) {
  const struct {
    const char* text;
    ClublogTime time;
  } cases[] = {
      {"2014-04-12", kMidnight},
      {"20140412", kMidnight},
      {"2014-04-12T08:30", kMorning - 4},
      {"2014-04-12T08:30:04", kMorning},
      {"2014-04-12T08:30:04Z", kMorning},
      {"2014-04-12T08:30Z", kMorning - 4},
      {"20140412 0830", kMorning - 4},
      {"20140412 083004", kMorning},
      {"1970-01-01", 0},
      {"1969-12-31T23:59:59", -1},
      {"2000-02-29", 951782400},
  };
  for (const auto& c : cases) {
    ClublogTime time = 0;
    EXPECT_TRUE(ParseContactTime(c.text, time)) << c.text;
    EXPECT_EQ(time, c.time) << c.text;
  }
}

TEST(ClublogTimeTest, ReadsTheFormsClubLogWrites) {
  // 1999-12-31 23:59:59 UTC
  constexpr ClublogTime kLastSecond = 946684799;
  for (const char* text :
       {"1999-12-31T23:59:59+00:00", "1999-12-31T23:59:59-00:00", "1999-12-31 23:59:59",
        "1999-12-31T23:59:59z", "1999-12-31 23:59:59Z", "1999-12-31 23:59:59+00:00"}) {
    ClublogTime time = 0;
    EXPECT_TRUE(ParseContactTime(text, time)) << text;
    EXPECT_EQ(time, kLastSecond) << text;
  }
  for (const char* text :
       {"1999-12-31 23:59:59+01:00", "1999-12-31T23:59:59+00", "1999-12-31  23:59",
        "1999-12-31T23:59:59zZ", "1999-12-31T23:59:59+00:00Z"}) {
    ClublogTime time = 0;
    EXPECT_FALSE(ParseContactTime(text, time)) << text;
  }
}

TEST(ClublogTimeTest, RefusesWhatIsNoTime) {
  for (const char* text : {"",
                           "2014",
                           "2014-4-12",
                           "2014-04-12 ",
                           "2014-04-12T8:30",
                           "2014-04-12T08",
                           "20140412T0830",
                           "20140412 08",
                           "20140412 0830 ",
                           "20140412 08300",
                           "2014-04-12T08:30:04+02:00",
                           "2014-13-01",
                           "2014-00-10",
                           "2014-04-31",
                           "2014-02-29",
                           "1900-02-29",
                           "2014-04-12T24:00",
                           "2014-04-12T23:60",
                           "2014-04-12T23:59:60",
                           "x2014-04-12",
                           "2014/04/12"}) {
    ClublogTime time = 0;
    EXPECT_FALSE(ParseContactTime(text, time)) << text;
  }
}

TEST(ClublogTimeTest, ReadsTheDataTimestampsWithTheirOffsets) {
  ClublogTime time = 0;
  EXPECT_TRUE(ParseDataTime("2014-04-12T08:30:04+00:00", time));
  EXPECT_EQ(time, kMorning);
  EXPECT_TRUE(ParseDataTime("2014-04-12T10:30:04+02:00", time));
  EXPECT_EQ(time, kMorning);
  EXPECT_TRUE(ParseDataTime("2014-04-12T07:00:04-01:30", time));
  EXPECT_EQ(time, kMorning);
  EXPECT_TRUE(ParseDataTime("2014-04-12T08:30:04Z", time));
  EXPECT_EQ(time, kMorning);
  for (const char* text : {"2014-04-12", "2014-04-12T08:30+00:00", "2014-04-12T08:30:04+0000",
                           "2014-04-12T08:30:04 ", "2014-04-12T08:30:04Z+00:00"})
    EXPECT_FALSE(ParseDataTime(text, time)) << text;
}

}  // namespace
}  // namespace quorvane
