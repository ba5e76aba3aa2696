/*
 * Checks the version-day parsing, the age wording and the data lines of the --version text against
 * fixed days. Each test builds its own expected days with Day, and VersionText is given a fixed
 * today so the ages do not depend on the clock.
 */
#include "command_line/data_versions.h"

#include <filesystem>
#include <fstream>

#include "gtest/gtest.h"
#include "testing/temp_directory.h"

namespace quorvane {
namespace {

using std::chrono::sys_days;

// A sys_days from year, month and day.
sys_days Day(int y, unsigned m, unsigned d) {
  return sys_days(std::chrono::year_month_day{std::chrono::year(y), std::chrono::month(m),
                                              std::chrono::day(d)});
}

// Covers both version forms, a UTC offset that moves the day, a leap day in a leap and a non-leap
// year, and malformed lengths or characters.
TEST(VersionDayTest, ReadsBothKindsOfVersionAndRefusesTheRest) {
  const struct {
    const char* version;
    bool ok;
    sys_days day;
  } cases[] = {
      {"20260603", true, Day(2026, 6, 3)},
      {"20240229", true, Day(2024, 2, 29)},
      {"2014-04-12T08:30:04+00:00", true, Day(2014, 4, 12)},
      {"2014-04-12T23:30:00-02:00", true, Day(2014, 4, 13)},  // its day in UTC
      {"20230229", false, {}},
      {"2026063", false, {}},
      {"2026060x", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    // Zeroed, because a failed parse leaves day as it was.
    sys_days day{};
    EXPECT_EQ(VersionDay(c.version, day), c.ok) << c.version;
    if (c.ok) {
      EXPECT_EQ(day, c.day) << c.version;
    }
  }
  EXPECT_EQ(DayText(Day(2014, 4, 12)), "20140412");
}

TEST(AgeTextTest, CountsWholeDaysUpToToday) {
  const sys_days today = Day(2026, 12, 14);
  // From 3 June to 14 December: 27 + 31 + 31 + 30 + 31 + 30 + 14 = 194 days.
  EXPECT_EQ(AgeText(Day(2026, 6, 3), today), "194 days old");
  EXPECT_EQ(AgeText(Day(2026, 12, 13), today), "1 day old");
  EXPECT_EQ(AgeText(today, today), "0 days old");
  EXPECT_EQ(AgeText(Day(2026, 12, 15), today), "dated after today");
}

// Each file the commands would read is told with its version as yyyymmdd, its age and its path;
// one not there says so.
TEST(VersionTextTest, TellsEachDataFilesVersionAgeAndPath) {
  TempDirectory temp;
  platform::DataSearch search;
  search.userFolder = (temp.Path() / "user").string();
  std::filesystem::create_directories(search.userFolder);
  std::ofstream(search.userFolder + "/cty.csv", std::ios::binary)
      << "3A,Monaco,260,EU,14,27,43.73,-7.40,-1.0,3A =VER20261210;\n";
  std::ofstream(search.userFolder + "/Prefix.txt", std::ios::binary)
      << "Prefix\tname\tVER20260603\r\n";

  // A fixed today, 2026-12-14, keeps the ages the same on every run.
  const std::string text = VersionText("quorvane-x", search, Day(2026, 12, 14));
  // Drops the first line, which carries the build's version.
  const std::string lines = text.substr(text.find('\n') + 1);
  // cty.csv's 20261210 is 4 days before the fixed today; no cty.xml.gz was written, so it reads
  // "none found".
  EXPECT_EQ(lines, "Prefix.txt: 20260603, 194 days old (" + search.userFolder +
                       "/Prefix.txt)\n"
                       "cty.csv: 20261210, 4 days old (" +
                       search.userFolder +
                       "/cty.csv)\n"
                       "cty.xml.gz: none found\n");
}

}  // namespace
}  // namespace quorvane
