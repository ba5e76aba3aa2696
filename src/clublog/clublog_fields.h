// What both readers of Club Log's file share, so that they cannot read it apart: a field's value
// into an entity or a record, and the bound on the records of one call.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "clublog/clublog_data.h"

namespace quorvane {

// A call in one table with more records than this is no real data (the file of 2014 has at
// most 19, for KH6JEB/KH7); the bound keeps every lookup of a call short.
inline constexpr std::size_t kMaxRecordsPerCall = 256;

// The field named name, with its value, into the entity or the record; false when the value is
// not what the field holds (a number, a time). numbered tells whether the entity had its number.
bool SetEntityField(ClublogEntity& entity, std::string_view name, std::string_view value,
                    bool& numbered);
bool SetRecordField(ClublogRecord& record, std::string_view name, std::string_view value);

// The first record past kMaxRecordsPerCall for its call, counted in a table of the calls sized
// once; records.size() when there is none.
std::size_t FirstPastTheBound(const std::vector<ClublogRecord>& records);

}  // namespace quorvane
