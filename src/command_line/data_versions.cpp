/*
 * Builds the --version text: the program's version, then one line for each of Prefix.txt, cty.csv
 * and Club Log's data, each found the way the commands choose it. A version is turned into a day,
 * either an eight-digit yyyymmdd or Club Log's timestamp taken as its UTC day, then shown as
 * yyyymmdd with its age counted against a given today. A file that is absent is reported as "none
 * found", and one that cannot be read as "unknown" with the reason.
 */
#include "command_line/data_versions.h"

#include <cstddef>
#include <cstdio>

#include "clublog/clublog_data.h"
#include "clublog/clublog_time.h"
#include "command_line/data_choice.h"
#include "cty/cty_file.h"
#include "lookup/prefix_file.h"
#include "platform/input_file.h"

#ifndef QUORVANE_VERSION
// The build may define the version; otherwise this is shown.
#define QUORVANE_VERSION "unknown"
#endif

namespace quorvane {

namespace {

// Far more than any header line holds.
constexpr std::size_t kHeaderBytes = 4095;

// For example, version "20260603", today 2026-12-14 and path P give "Prefix.txt: 20260603, 194
// days old (P)"; a version that names no day is shown as it stands, or as "unknown" when empty.
std::string DataLine(std::string_view name, std::string_view version, const std::string& path,
                     std::chrono::sys_days today) {
  std::string shown = version.empty() ? std::string("unknown") : std::string(version);
  std::chrono::sys_days day;
  if (VersionDay(version, day)) shown = DayText(day) + ", " + AgeText(day, today);
  return std::string(name) + ": " + shown + " (" + path + ")\n";
}

bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

}  // namespace

bool VersionDay(std::string_view version, std::chrono::sys_days& day) {
  using namespace std::chrono;
  // Exactly eight digits: for example "2026063" or "2026060x" fall through to the Club Log parse
  // below.
  if (version.size() == 8 && AllDigits(version)) {
    const auto number = [&](std::size_t at, std::size_t count) {
      int value = 0;
      for (const char c : version.substr(at, count))
        value = value * 10 + (c - '0');
      return value;
    };
    const year_month_day date{year(number(0, 4)), month(static_cast<unsigned>(number(4, 2))),
                              std::chrono::day(static_cast<unsigned>(number(6, 2)))};
    // Rejects days that do not exist, such as 20230229.
    if (!date.ok()) return false;
    day = sys_days(date);
    return true;
  }
  ClublogTime time = 0;
  if (!ParseDataTime(version, time)) return false;
  // floor, not truncation, keeps a time before 1970 on its own day; a time after midnight UTC
  // moves to the next day.
  day = floor<days>(sys_seconds(seconds(time)));
  return true;
}

std::string DayText(std::chrono::sys_days day) {
  const std::chrono::year_month_day date(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::string AgeText(std::chrono::sys_days dataDay, std::chrono::sys_days today) {
  // Whole days between the two days, negative when the data's day comes later.
  const long long days = (today - dataDay).count();
  if (days < 0) return "dated after today";
  return std::to_string(days) + (days == 1 ? " day old" : " days old");
}

std::chrono::sys_days Today() {
  return std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
}

std::string VersionText(std::string_view program, const platform::DataSearch& dataSearch,
                        std::chrono::sys_days today) {
  std::string text = std::string(program) + " " + QUORVANE_VERSION + "\n";
  std::string found = ChooseDataFile(dataSearch, kPrefixFileName);
  std::string header;
  if (platform::ReadFirstLine(found, kHeaderBytes, header)) {
    text += DataLine(kPrefixFileName, PrefixFileVersion(header), found, today);
  } else {
    text += std::string(kPrefixFileName) + ": none found\n";
  }
  CtyData data;
  std::string error;
  found.clear();
  // found stays empty when no file is there, which tells "none found" from a file that failed to
  // read.
  if (FindCtyFile({ChooseDataFile(dataSearch, kCtyFileName)}, data, found, error)) {
    text += DataLine(kCtyFileName, CtyVersion(data), found, today);
  } else if (found.empty()) {
    text += std::string(kCtyFileName) + ": none found\n";
  } else {
    text += std::string(kCtyFileName) + ": unknown (" + error + ")\n";
  }
  found = ChooseDataFile(dataSearch, kClublogFileName);
  // Checked first so that a missing file reads "none found" rather than giving an error as
  // "unknown".
  if (!platform::PathExists(found)) {
    text += std::string(kClublogFileName) + ": none found\n";
  } else if (ClublogData clublog; ReadClublogFile(found, clublog, error)) {
    text += DataLine(kClublogFileName, clublog.date, found, today);
  } else {
    text += std::string(kClublogFileName) + ": unknown (" + error + ")\n";
  }
  return text;
}

}  // namespace quorvane
