// What --version tells: the program's version and, for each data file a command would read,
// the version the file gives itself, its age and where it was found.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/data_folder.h"

namespace quorvane {

// The day a data file's version names: a cty or prefix file's yyyymmdd, or Club Log's date
// (YYYY-MM-DDTHH:MM:SS and its offset), taken as its day in UTC; false when it names none.
bool VersionDay(std::string_view version, std::chrono::sys_days& day);

// The day as yyyymmdd.
std::string DayText(std::chrono::sys_days day);

// "N days old" from the data's day to today; data dated after today (a clock set wrong, or a
// file made in a time zone ahead) says so rather than giving a negative age.
std::string AgeText(std::chrono::sys_days dataDay, std::chrono::sys_days today);

// Today in UTC.
std::chrono::sys_days Today();

// Lines such as "quorvane-lookup 2020.12.16", "Prefix.txt: 20260603, 194 days old
// (/usr/share/...)", "cty.csv: unknown (cty.csv)" or "cty.xml.gz: none found": the file each
// command reads when none is named, as it would choose it.
std::string VersionText(std::string_view program, const platform::DataSearch& dataSearch,
                        std::chrono::sys_days today = Today());

}  // namespace quorvane
