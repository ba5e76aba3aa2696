// Times of the dated engine: seconds since 1970-01-01 00:00:00 UTC, read from the texts that
// a contact's time comes in and from the timestamps of Club Log's data.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace quorvane {

using ClublogTime = std::int64_t;

// A range without a start or without an end is open on that side.
inline constexpr ClublogTime kOpenStart = std::numeric_limits<ClublogTime>::min();
inline constexpr ClublogTime kOpenEnd = std::numeric_limits<ClublogTime>::max();

// The time of a contact as a logger writes it: YYYY-MM-DD, YYYYMMDD, YYYY-MM-DDTHH:MM[:SS] with
// Z, z, +00:00 or nothing after it (Club Log's own form), the same with a space for the T (its
// batch form), or ADIF's date and time "YYYYMMDD HHMM[SS]", all UTC; a date alone is its
// midnight. False for anything else (another offset than UTC's too), or for a date or time
// that does not exist.
bool ParseContactTime(std::string_view text, ClublogTime& time);

// A timestamp of the data: YYYY-MM-DDTHH:MM:SS with Z or an offset (+HH:MM, -HH:MM), or none
// for UTC.
bool ParseDataTime(std::string_view text, ClublogTime& time);

// Now, in UTC.
ClublogTime CurrentTime();

}  // namespace quorvane
