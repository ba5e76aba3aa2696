// quorvane-lookup's output for programs: the same columns in every mode, as TSV, CSV or JSON
// Lines, one row per answer, each answer the public API's Entity.
//
// The columns, in order: entry, time (the dated mode only), dxcc, name, adif_name, continent,
// cq_zone, itu_zone, latitude, longitude, utc_offset, kind, exception, whitelist_blocked,
// outside_entity_dates, primary_prefix. They are named as the Python module names an entity's
// fields; a value the data does not give is empty (JSON: null).
//
// Seen from the user's own place (--from), six more follow: heading, long_path_heading and
// distance_km on the WGS-84 ellipsoid, then sphere_heading, sphere_long_path_heading and
// sphere_distance_km on the sphere of radius 6371 km that most logging programs use. Headings
// are degrees from true north, 0 to 359.99; all six have two decimals.
//
// The locator mode has columns of its own: entry, latitude, longitude (the centre of the
// locator's square), the six path columns when seen from a place, and error, which says why an
// entry is no locator.
#pragma once

#include <string>
#include <string_view>

#include "geo/geo_position.h"
#include "lookup_command/answer_path.h"
#include "quorvane/data.h"

namespace quorvane {

enum class AnswerFormat { kTsv, kCsv, kJson };

// "tsv", "csv" or "json"; false for anything else.
bool ParseAnswerFormat(std::string_view text, AnswerFormat& format);

// The line of column names (TSV and CSV; JSON Lines has none); paths says whether the path
// columns are there.
void AppendAnswerHeader(AnswerFormat format, bool dated, bool paths, std::string& out);

// One row. The entry and time are stream text as shown (no control in them) and the entity's
// texts are shown as stream text here; dated says whether the time column is there.
void AppendAnswerRow(AnswerFormat format, std::string_view entry, bool dated, std::string_view time,
                     const Entity& entity, std::string& out);
// The same with the path columns, from path's figures (empty when it is not known).
void AppendAnswerRow(AnswerFormat format, std::string_view entry, bool dated, std::string_view time,
                     const Entity& entity, const AnswerPath& path, std::string& out);

// The locator mode's line of column names, and its rows: the entry (stream text as shown), and
// either the locator's position or, when error is not empty, why it is none. path is null when
// the answers are seen from nowhere.
void AppendLocatorHeader(AnswerFormat format, bool paths, std::string& out);
void AppendLocatorRow(AnswerFormat format, std::string_view entry, GeoPosition position,
                      std::string_view error, const AnswerPath* path, std::string& out);

// The locator mode's plain line, for people: the entry, a tab, and either the latitude and
// longitude (six decimals) and, seen from a place, the WGS-84 heading, long-path heading and
// distance, parted by tabs; or "not a locator: " and why.
void AppendLocatorLine(std::string_view entry, GeoPosition position, std::string_view error,
                       const AnswerPath* path, std::string& out);

}  // namespace quorvane
