#include "cty/cty_data.h"

#include <algorithm>
#include <utility>

#include "callsign/call_characters.h"
#include "cty/cty_values.h"

namespace quorvane {

namespace {

using namespace cty_values;

// cty.csv: primary prefix, name, DXCC entity number, continent, CQ zone, ITU zone, latitude,
// longitude, UTC offset, then the prefixes and exact calls separated by spaces, ending with ';'.
enum CsvField {
  kPrimary,
  kName,
  kDxcc,
  kContinent,
  kCqZone,
  kItuZone,
  kLatitude,
  kLongitude,
  kUtcOffset,
  kPrefixes,
  kCsvFieldCount
};

// A cty.dat header line: name, CQ zone, ITU zone, continent, latitude, longitude, UTC offset,
// primary prefix, each followed by ':'.
enum DatField {
  kDatName,
  kDatCqZone,
  kDatItuZone,
  kDatContinent,
  kDatLatitude,
  kDatLongitude,
  kDatUtcOffset,
  kDatPrimary,
  kDatFieldCount
};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

// Reads the overrides after a prefix or call into overrides; false when they are malformed.
bool ReadOverrides(std::string_view text, CtyOverrides& overrides) {
  while (!text.empty()) {
    const char open = text.front();
    constexpr std::string_view kOpen = "([<{~";
    constexpr std::string_view kClose = ")]>}~";
    const std::size_t kind = kOpen.find(open);
    if (kind == std::string_view::npos) return false;
    const std::size_t end = text.find(kClose[kind], 1);
    if (end == std::string_view::npos) return false;
    const std::string_view inside = text.substr(1, end - 1);
    switch (open) {
      case '(':
        if (!InRange(inside, 1, 40)) return false;
        overrides.cqZone = inside;
        break;
      case '[':
        if (!InRange(inside, 1, 90)) return false;
        overrides.ituZone = inside;
        break;
      case '<': {
        const std::size_t slash = inside.find('/');
        if (slash == std::string_view::npos || !IsDecimal(inside.substr(0, slash)) ||
            !IsDecimal(inside.substr(slash + 1)))
          return false;
        overrides.latitude = inside.substr(0, slash);
        overrides.longitude = inside.substr(slash + 1);
        break;
      }
      case '{':
        if (!IsContinent(inside)) return false;
        overrides.continent = inside;
        break;
      default:  // '~'
        if (!IsDecimal(inside)) return false;
        overrides.utcOffset = inside;
        break;
    }
    text.remove_prefix(end + 1);
  }
  return true;
}

// One prefix or exact call ("=N2NL/MM(7)") of a list.
bool ReadPrefix(std::string_view token, CtyEntity& entity, std::string& why) {
  CtyPrefix prefix;
  std::string_view text = token;
  prefix.exactCall = !text.empty() && text.front() == '=';
  if (prefix.exactCall) text.remove_prefix(1);
  const std::size_t overrides = text.find_first_of("([<{~");
  const std::string_view call = text.substr(0, overrides);
  CtyOverrides read;
  if (!IsCallText(call, false) ||
      (overrides != std::string_view::npos && !ReadOverrides(text.substr(overrides), read))) {
    // Appended, not concatenated: GCC 12 at -O3 warns of an overlap in "text" + std::string.
    why.assign(1, '\'').append(token).append("' is no prefix or call");
    return false;
  }
  prefix.text = call;
  if (overrides != std::string_view::npos) prefix.overrides = text.substr(overrides);
  entity.prefixes.push_back(prefix);
  return true;
}

// The values both forms share; the primary prefix may carry the WAE mark.
bool ReadEntityFields(std::string_view primary, std::string_view name, std::string_view continent,
                      std::string_view cqZone, std::string_view ituZone, std::string_view latitude,
                      std::string_view longitude, std::string_view utcOffset, CtyEntity& entity,
                      std::string& why) {
  entity.waeOnly = !primary.empty() && primary.front() == '*';
  if (entity.waeOnly) primary.remove_prefix(1);
  if (!IsCallText(primary, true)) {
    why = "no primary prefix";
    return false;
  }
  if (name.empty()) {
    why = "no entity name";
    return false;
  }
  if (!IsUtf8Text(name, why)) return false;
  if (!IsContinent(continent)) {
    why = "unknown continent '" + std::string(continent) + "'";
    return false;
  }
  if (!InRange(cqZone, 1, 40) || !InRange(ituZone, 1, 90)) {
    why = "CQ zone or ITU zone out of range";
    return false;
  }
  if (!IsDecimal(latitude) || !IsDecimal(longitude) || !IsDecimal(utcOffset)) {
    why = "latitude, longitude or UTC offset is not a number";
    return false;
  }
  entity.primaryPrefix = primary;
  entity.name = name;
  entity.continent = continent;
  entity.cqZone = cqZone;
  entity.ituZone = ituZone;
  entity.latitude = latitude;
  entity.longitude = longitude;
  entity.utcOffset = utcOffset;
  return true;
}

std::vector<std::string_view> Split(std::string_view text, char delimiter) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(delimiter, from);
    parts.push_back(text.substr(from, at == std::string_view::npos ? text.npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

bool ReadCsvLine(std::string_view line, CtyEntity& entity, std::string& why) {
  // Blanks after the list's ';' are nothing, as in cty.dat.
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  const std::vector<std::string_view> fields = Split(line, ',');
  if (fields.size() != kCsvFieldCount) {
    why = std::to_string(fields.size()) + " comma-separated fields where cty.csv has " +
          std::to_string(kCsvFieldCount);
    return false;
  }
  if (!ReadEntityFields(fields[kPrimary], fields[kName], fields[kContinent], fields[kCqZone],
                        fields[kItuZone], fields[kLatitude], fields[kLongitude], fields[kUtcOffset],
                        entity, why))
    return false;
  // Checked after the shared fields, so that a line of another shape is told by its own fault.
  if (!AllDigits(fields[kDxcc])) {
    why = "the DXCC entity number is not a number";
    return false;
  }
  entity.dxcc = fields[kDxcc];
  std::string_view list = fields[kPrefixes];
  if (list.empty() || list.back() != ';') {
    why = "the prefix list does not end with ';'";
    return false;
  }
  list.remove_suffix(1);
  entity.prefixes.reserve(static_cast<std::size_t>(std::count(list.begin(), list.end(), ' ')) + 1);
  for (std::string_view token : Split(list, ' ')) {
    if (!token.empty() && !ReadPrefix(token, entity, why)) return false;
  }
  return true;
}

bool ReadDatHeader(std::string_view line, CtyEntity& entity, std::string& why) {
  const std::vector<std::string_view> fields = Split(line, ':');
  // The last ':' ends the primary prefix, so one more (empty) part follows it.
  if (fields.size() != kDatFieldCount + 1 || !Trim(fields.back()).empty()) {
    why = std::to_string(fields.size() - 1) + " ':'-ended fields where a cty.dat entity has " +
          std::to_string(kDatFieldCount);
    return false;
  }
  return ReadEntityFields(Trim(fields[kDatPrimary]), Trim(fields[kDatName]),
                          Trim(fields[kDatContinent]), Trim(fields[kDatCqZone]),
                          Trim(fields[kDatItuZone]), Trim(fields[kDatLatitude]),
                          Trim(fields[kDatLongitude]), Trim(fields[kDatUtcOffset]), entity, why);
}

// One line of a cty.dat prefix list: comma-separated, the last of the entity's ending with
// ';'. Gives whether the list has ended.
bool ReadDatListLine(std::string_view line, CtyEntity& entity, bool& ended, std::string& why) {
  line = Trim(line);
  ended = !line.empty() && line.back() == ';';
  if (ended) line.remove_suffix(1);
  for (std::string_view token : Split(line, ',')) {
    token = Trim(token);
    if (!token.empty() && !ReadPrefix(token, entity, why)) return false;
  }
  return true;
}

struct Line {
  int number;
  std::string_view text;
};

// Lines end with LF or CR LF; blank lines are left out.
std::vector<Line> Lines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  for (std::string_view line : Split(text, '\n')) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!Trim(line).empty()) lines.push_back({number, line});
  }
  return lines;
}

std::string Where(int line, std::string_view form, const std::string& why) {
  return "line " + std::to_string(line) + ": not " + std::string(form) + " data: " + why;
}

bool ParseCsv(const std::vector<Line>& lines, std::vector<CtyEntity>& entities,
              std::string& error) {
  for (const Line& line : lines) {
    CtyEntity entity;
    entity.line = line.number;
    std::string why;
    if (!ReadCsvLine(line.text, entity, why)) {
      error = Where(line.number, "cty.csv", why);
      return false;
    }
    entities.push_back(std::move(entity));
  }
  return true;
}

bool ParseDat(const std::vector<Line>& lines, std::vector<CtyEntity>& entities,
              std::string& error) {
  bool inList = false;
  std::string why;
  for (const Line& line : lines) {
    if (!inList) {
      CtyEntity entity;
      entity.line = line.number;
      if (!ReadDatHeader(line.text, entity, why)) {
        error = Where(line.number, "cty.dat", why);
        return false;
      }
      entities.push_back(std::move(entity));
      inList = true;
      continue;
    }
    bool ended = false;
    if (!ReadDatListLine(line.text, entities.back(), ended, why)) {
      error = Where(line.number, "cty.dat", why);
      return false;
    }
    inList = !ended;
  }
  if (inList) {
    error = Where(lines.back().number, "cty.dat", "the prefix list does not end with ';'");
    return false;
  }
  return true;
}

}  // namespace

bool ParseCty(std::string text, CtyData& data, std::string& error) {
  auto owned = std::make_shared<const std::string>(std::move(text));
  // Both forms alike: a byte-order mark before the first line is none of the data, and a Ctrl-Z
  // ends the file, as it does for text files from DOS and Windows.
  std::string_view content = *owned;
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  content = content.substr(0, content.find('\x1A'));
  const std::vector<Line> lines = Lines(content);
  // A cty.dat entity begins with a header line that ends with ':'; no cty.csv line does.
  const bool dat = !lines.empty() && Trim(lines.front().text).back() == ':';
  const std::string_view form = dat ? "cty.dat" : "cty.csv";
  std::vector<CtyEntity> entities;
  if (!(dat ? ParseDat(lines, entities, error) : ParseCsv(lines, entities, error))) return false;
  if (entities.empty()) {
    error = "no entities: not " + std::string(form) + " data";
    return false;
  }
  data.format = dat ? CtyFormat::kDat : CtyFormat::kCsv;
  data.entities = std::move(entities);
  data.text = std::move(owned);
  return true;
}

CtyOverrides OverridesOf(const CtyPrefix& prefix) {
  CtyOverrides overrides;
  ReadOverrides(prefix.overrides, overrides);
  return overrides;
}

}  // namespace quorvane
