// quorvane-lookup's output for programs: the same columns in every mode, as TSV, CSV or JSON
// Lines, one row per answer, each answer the public API's Entity.
//
// The columns, in order: entry, time (the dated mode only), dxcc, name, adif_name, continent,
// cq_zone, itu_zone, latitude, longitude, utc_offset, kind, exception, whitelist_blocked,
// outside_entity_dates, primary_prefix. They are named as the Python module names an entity's
// fields; a value the data does not give is empty (JSON: null).
#pragma once

#include <string>
#include <string_view>

#include "quorvane/data.h"

namespace quorvane {

enum class AnswerFormat { kTsv, kCsv, kJson };

// "tsv", "csv" or "json"; false for anything else.
bool ParseAnswerFormat(std::string_view text, AnswerFormat& format);

// The line of column names (TSV and CSV; JSON Lines has none).
void AppendAnswerHeader(AnswerFormat format, bool dated, std::string& out);

// One row. The entry and time are stream text as shown (no control in them) and the entity's
// texts are shown as stream text here; dated says whether the time column is there.
void AppendAnswerRow(AnswerFormat format, std::string_view entry, bool dated, std::string_view time,
                     const Entity& entity, std::string& out);

}  // namespace quorvane
