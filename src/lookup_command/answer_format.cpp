#include "lookup_command/answer_format.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <vector>

#include "platform/stream_text.h"

namespace quorvane {

namespace {

// The answer's columns, after the entry and (dated mode) the time.
constexpr std::string_view kAnswerColumns[] = {"dxcc",
                                               "name",
                                               "adif_name",
                                               "continent",
                                               "cq_zone",
                                               "itu_zone",
                                               "latitude",
                                               "longitude",
                                               "utc_offset",
                                               "kind",
                                               "exception",
                                               "whitelist_blocked",
                                               "outside_entity_dates",
                                               "primary_prefix"};

// Seen from the user's place: WGS-84 first, then the sphere's figures in the same order.
constexpr std::string_view kPathColumns[] = {
    "heading",        "long_path_heading",        "distance_km",
    "sphere_heading", "sphere_long_path_heading", "sphere_distance_km"};

using ColumnList = std::vector<std::string_view>;

// Made once: every row names its columns.
const ColumnList& ColumnNames(bool dated, bool paths) {
  static const std::array<ColumnList, 4> lists = [] {
    std::array<ColumnList, 4> all;
    for (int i = 0; i < 4; ++i) {
      ColumnList& names = all[static_cast<std::size_t>(i)];
      names.push_back("entry");
      if ((i & 2) != 0) names.push_back("time");
      names.insert(names.end(), std::begin(kAnswerColumns), std::end(kAnswerColumns));
      if ((i & 1) != 0) names.insert(names.end(), std::begin(kPathColumns), std::end(kPathColumns));
    }
    return all;
  }();
  return lists[(dated ? 2u : 0u) + (paths ? 1u : 0u)];
}

const ColumnList& LocatorColumnNames(bool paths) {
  static const std::array<ColumnList, 2> lists = [] {
    std::array<ColumnList, 2> all;
    for (std::size_t i = 0; i < 2; ++i) {
      all[i] = {"entry", "latitude", "longitude"};
      if (i == 1) all[i].insert(all[i].end(), std::begin(kPathColumns), std::end(kPathColumns));
      all[i].push_back("error");
    }
    return all;
  }();
  return lists[paths ? 1 : 0];
}

const char* KindName(EntityKind kind) {
  switch (kind) {
    case EntityKind::kEntity:
      return "entity";
    case EntityKind::kMaritimeMobile:
      return "maritime_mobile";
    case EntityKind::kAeronauticalMobile:
      return "aeronautical_mobile";
    case EntityKind::kInvalidOperation:
      return "invalid_operation";
    case EntityKind::kUnresolved:
      break;
  }
  return "unresolved";
}

// A value of a row: text, a number, a flag, or nothing (the data gives none).
struct Value {
  enum class Type { kNone, kText, kNumber, kFlag } type = Type::kNone;
  std::string text;  // shown stream text; for numbers and flags their JSON form
};

Value Text(std::string_view text) {
  Value value{Value::Type::kText, {}};
  platform::AppendShownStreamText(value.text, text);
  return value;
}

Value Number(double number) {
  // The shortest text that reads back as the same number.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return {Value::Type::kNumber, std::string(buffer, result.ptr)};
}

Value Flag(bool flag) {
  return {Value::Type::kFlag, flag ? "true" : "false"};
}

void AppendPathValues(const AnswerPath& path, std::vector<Value>& values) {
  for (const std::string& shown : path.shown) {
    values.push_back(path.known ? Value{Value::Type::kNumber, shown} : Value());
  }
}

void AppendJsonString(std::string_view text, std::string& out) {
  out.push_back('"');
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out.append(escaped);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

void AppendCsvField(std::string_view text, std::string& out) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  out.push_back('"');
  for (const char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

void AppendRow(AnswerFormat format, const std::vector<std::string_view>& names,
               const std::vector<Value>& values, std::string& out) {
  if (format == AnswerFormat::kJson) {
    out.push_back('{');
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i != 0) out.push_back(',');
      AppendJsonString(names[i], out);
      out.push_back(':');
      switch (values[i].type) {
        case Value::Type::kNone:
          out.append("null");
          break;
        case Value::Type::kText:
          AppendJsonString(values[i].text, out);
          break;
        default:
          out.append(values[i].text);
      }
    }
    out.push_back('}');
  } else {
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i != 0) out.push_back(format == AnswerFormat::kCsv ? ',' : '\t');
      if (format == AnswerFormat::kCsv) {
        AppendCsvField(values[i].text, out);
      } else {
        out.append(values[i].text);  // shown text: no tab or line end in it
      }
    }
  }
  out.append(platform::kStreamLineEnd);
}

void AppendHeader(AnswerFormat format, const std::vector<std::string_view>& names,
                  std::string& out) {
  if (format == AnswerFormat::kJson) return;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i != 0) out.push_back(format == AnswerFormat::kCsv ? ',' : '\t');
    out.append(names[i]);
  }
  out.append(platform::kStreamLineEnd);
}

void AppendEntityRow(AnswerFormat format, std::string_view entry, bool dated, std::string_view time,
                     const Entity& entity, const AnswerPath* path, std::string& out) {
  const bool found = entity.kind != EntityKind::kUnresolved;
  const bool located = entity.kind == EntityKind::kEntity;
  const auto text = [](std::string_view value) { return value.empty() ? Value() : Text(value); };
  // Kept from row to row, so that a row costs no allocation of its own.
  thread_local std::vector<Value> values;
  values.clear();
  values.push_back({Value::Type::kText, std::string(entry)});
  if (dated) values.push_back({Value::Type::kText, std::string(time)});
  // cty.dat gives no entity numbers (-1); an answer in no entity is ADIF's entity 0.
  values.push_back(found && entity.dxcc >= 0 ? Number(entity.dxcc) : Value());
  values.push_back(text(entity.name));
  values.push_back(text(entity.adifName));
  values.push_back(text(entity.continent));
  values.push_back(located && entity.cqZone > 0 ? Number(entity.cqZone) : Value());
  values.push_back(located && entity.ituZone > 0 ? Number(entity.ituZone) : Value());
  values.push_back(located && entity.hasPosition ? Number(entity.latitude) : Value());
  values.push_back(located && entity.hasPosition ? Number(entity.longitude) : Value());
  values.push_back(located && entity.hasUtcOffset ? Number(entity.utcOffset) : Value());
  values.push_back({Value::Type::kText, KindName(entity.kind)});
  values.push_back(Flag(entity.exception));
  values.push_back(Flag(entity.whitelistBlocked));
  values.push_back(Flag(entity.outsideEntityDates));
  values.push_back(text(entity.primaryPrefix));
  if (path != nullptr) AppendPathValues(*path, values);
  AppendRow(format, ColumnNames(dated, path != nullptr), values, out);
}

}  // namespace

bool ParseAnswerFormat(std::string_view text, AnswerFormat& format) {
  if (text == "tsv") {
    format = AnswerFormat::kTsv;
  } else if (text == "csv") {
    format = AnswerFormat::kCsv;
  } else if (text == "json") {
    format = AnswerFormat::kJson;
  } else {
    return false;
  }
  return true;
}

void AppendAnswerHeader(AnswerFormat format, bool dated, bool paths, std::string& out) {
  AppendHeader(format, ColumnNames(dated, paths), out);
}

void AppendAnswerRow(AnswerFormat format, std::string_view entry, bool dated, std::string_view time,
                     const Entity& entity, std::string& out) {
  AppendEntityRow(format, entry, dated, time, entity, nullptr, out);
}

void AppendAnswerRow(AnswerFormat format, std::string_view entry, bool dated, std::string_view time,
                     const Entity& entity, const AnswerPath& path, std::string& out) {
  AppendEntityRow(format, entry, dated, time, entity, &path, out);
}

void AppendLocatorHeader(AnswerFormat format, bool paths, std::string& out) {
  AppendHeader(format, LocatorColumnNames(paths), out);
}

void AppendLocatorRow(AnswerFormat format, std::string_view entry, GeoPosition position,
                      std::string_view error, const AnswerPath* path, std::string& out) {
  std::vector<Value> values;
  values.push_back({Value::Type::kText, std::string(entry)});
  const bool located = error.empty();
  values.push_back(located ? Number(position.latitude) : Value());
  values.push_back(located ? Number(position.longitude) : Value());
  if (path != nullptr) AppendPathValues(located ? *path : AnswerPaths::None(), values);
  values.push_back(located ? Value() : Text(error));
  AppendRow(format, LocatorColumnNames(path != nullptr), values, out);
}

void AppendLocatorLine(std::string_view entry, GeoPosition position, std::string_view error,
                       const AnswerPath* path, std::string& out) {
  out.append(entry);
  out.push_back('\t');
  if (!error.empty()) {
    out.append("not a locator: ");
    platform::AppendShownStreamText(out, error);
  } else {
    out.append(FixedDecimals(position.latitude, 6));
    out.push_back('\t');
    out.append(FixedDecimals(position.longitude, 6));
    if (path != nullptr && path->known) {
      // The WGS-84 figures only: these are what a person turns an antenna by.
      for (std::size_t i = 0; i < 3; ++i) {
        out.push_back('\t');
        out.append(path->shown[i]);
      }
    }
  }
  out.append(platform::kStreamLineEnd);
}

}  // namespace quorvane
