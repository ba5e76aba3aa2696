// quorvane-lookup --clublog: whole call signs resolved from Club Log's dated data at the time
// of each contact, one line per entry.
#pragma once

#include <string>
#include <string_view>

#include "clublog/clublog_resolver.h"

namespace quorvane {

// Appends the answer to one line: the line as shown (the entry, and the tab and time it came
// with), a tab and the entity's name, empty when
// the call (upper-cased, not empty) is unresolved or an invalid operation at that time. The
// time is when, else the default. With fields, the entity's primary prefix, name, DXCC number,
// continent, CQ zone, ITU zone, latitude, longitude and UTC offset follow instead, as in the
// cty mode, after the time: a line that came without a time column gets defaultWhen (the default
// time's text; empty for a line that had the column), so that every line has the same columns (Club
// Log has no ITU zone and no UTC offset: those stay empty). False when when is no time; the answer
// is then empty.
bool AppendClublogAnswer(const ClublogResolver& resolver, std::string_view line,
                         std::string_view call, std::string_view when, ClublogTime defaultTime,
                         std::string_view defaultWhen, bool fields, std::string& out);

}  // namespace quorvane
