#include "cty_convert.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <unordered_set>
#include <vector>

namespace quorvane {

namespace {

// cty.csv: primary prefix, name, DXCC entity number, continent, CQ zone, ITU zone, latitude,
// longitude, UTC offset, then the prefixes and exact calls separated by spaces, ending with ';'.
enum CtyField {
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
  kCtyFieldCount
};

constexpr std::string_view kHeader =
    "Prefix\tEntity\tDXCC\tContinent\tCQ zone\tITU zone\tUTC offset\tPrefixes\r\n";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// An optional minus sign, digits, and optionally a point and more digits.
bool IsDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return AllDigits(text);
  return AllDigits(text.substr(0, point)) && AllDigits(text.substr(point + 1));
}

bool InRange(std::string_view text, int low, int high) {
  if (!AllDigits(text) || text.size() > 3) return false;
  int value = 0;
  for (char c : text)
    value = value * 10 + (c - '0');
  return value >= low && value <= high;
}

// Call signs and prefixes are upper-case letters, digits and '/'; the primary prefixes of some
// entities carry a lower-case letter after the '/' ("3D2/c").
bool IsCallText(std::string_view text, bool lowerAllowed) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsUpper(c) && !IsDigit(c) && c != '/' && !(lowerAllowed && IsLower(c))) return false;
  }
  return true;
}

// The overrides that may follow a prefix or call: (CQ zone) [ITU zone] <latitude/longitude>
// {continent} ~UTC offset~.
bool AreOverrides(std::string_view text) {
  while (!text.empty()) {
    const char open = text.front();
    constexpr std::string_view kOpen = "([<{~";
    constexpr std::string_view kClose = ")]>}~";
    const std::size_t kind = kOpen.find(open);
    if (kind == std::string_view::npos) return false;
    const std::size_t end = text.find(kClose[kind], 1);
    if (end == std::string_view::npos) return false;
    const std::string_view inside = text.substr(1, end - 1);
    bool valid = false;
    switch (open) {
      case '(':
        valid = InRange(inside, 1, 40);
        break;
      case '[':
        valid = InRange(inside, 1, 90);
        break;
      case '<': {
        const std::size_t slash = inside.find('/');
        valid = slash != std::string_view::npos && IsDecimal(inside.substr(0, slash)) &&
                IsDecimal(inside.substr(slash + 1));
        break;
      }
      case '{':
        valid = inside.size() == 2 && IsUpper(inside[0]) && IsUpper(inside[1]);
        break;
      case '~':
        valid = IsDecimal(inside);
        break;
    }
    if (!valid) return false;
    text.remove_prefix(end + 1);
  }
  return true;
}

// UTF-8 (of which ASCII is a part) to Windows-1252, for the characters the two share.
bool ToWindows1252(std::string_view text, std::string& out, std::string& why) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) {
        why = "control character in a name";
        return false;
      }
      out.push_back(static_cast<char>(byte));
      continue;
    }
    if ((byte & 0xE0) != 0xC0 || i + 1 >= text.size() ||
        (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80) {
      why = "a name is not UTF-8 text of the Latin-1 letters";
      return false;
    }
    const unsigned point =
        ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
    if (point < 0xA0) {
      why = "a name holds a character that Windows-1252 cannot show";
      return false;
    }
    out.push_back(static_cast<char>(point));
    ++i;
  }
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

// One cty.csv line to one Prefix.txt line.
bool ConvertLine(std::string_view line, std::string& out, std::string& why) {
  const std::vector<std::string_view> fields = Split(line, ',');
  if (fields.size() != kCtyFieldCount) {
    why = std::to_string(fields.size()) + " comma-separated fields where cty.csv has " +
          std::to_string(kCtyFieldCount);
    return false;
  }
  std::string_view primary = fields[kPrimary];
  if (!primary.empty() && primary.front() == '*') primary.remove_prefix(1);  // WAE-only mark
  if (!IsCallText(primary, true)) {
    why = "no primary prefix";
    return false;
  }
  std::string name;
  if (fields[kName].empty()) {
    why = "no entity name";
    return false;
  }
  if (!ToWindows1252(fields[kName], name, why)) return false;
  if (!AllDigits(fields[kDxcc])) {
    why = "the DXCC entity number is not a number";
    return false;
  }
  static constexpr std::array<std::string_view, 7> kContinents = {"AF", "AN", "AS", "EU",
                                                                  "NA", "OC", "SA"};
  bool continentKnown = false;
  for (std::string_view continent : kContinents)
    continentKnown |= fields[kContinent] == continent;
  if (!continentKnown) {
    why = "unknown continent '" + std::string(fields[kContinent]) + "'";
    return false;
  }
  if (!InRange(fields[kCqZone], 1, 40) || !InRange(fields[kItuZone], 1, 90)) {
    why = "CQ zone or ITU zone out of range";
    return false;
  }
  if (!IsDecimal(fields[kLatitude]) || !IsDecimal(fields[kLongitude]) ||
      !IsDecimal(fields[kUtcOffset])) {
    why = "latitude, longitude or UTC offset is not a number";
    return false;
  }
  std::string_view list = fields[kPrefixes];
  if (list.empty() || list.back() != ';') {
    why = "the prefix list does not end with ';'";
    return false;
  }
  list.remove_suffix(1);

  // Exact calls (=CALL) and the overrides after a prefix are no prefixes; a prefix that comes
  // back with other overrides is listed once, where it first came.
  std::string prefixes;
  std::unordered_set<std::string_view> seen;
  for (std::string_view token : Split(list, ' ')) {
    if (token.empty()) continue;
    const bool exactCall = token.front() == '=';
    if (exactCall) token.remove_prefix(1);
    const std::size_t overrides = token.find_first_of("([<{~");
    const std::string_view prefix = token.substr(0, overrides);
    if (!IsCallText(prefix, false) ||
        (overrides != std::string_view::npos && !AreOverrides(token.substr(overrides)))) {
      why = "'" + std::string(token) + "' is no prefix or call";
      return false;
    }
    if (exactCall || !seen.insert(prefix).second) continue;
    if (!prefixes.empty()) prefixes += ' ';
    prefixes += prefix;
  }

  const std::string_view outFields[] = {primary,
                                        name,
                                        fields[kDxcc],
                                        fields[kContinent],
                                        fields[kCqZone],
                                        fields[kItuZone],
                                        fields[kUtcOffset],
                                        prefixes};
  for (std::size_t i = 0; i < std::size(outFields); ++i) {
    if (i > 0) out += '\t';
    out += outFields[i];
  }
  out += "\r\n";
  return true;
}

}  // namespace

bool ConvertCty(std::string_view input, std::string& output, std::string& error) {
  std::string converted(kHeader);
  int entities = 0;
  int lineNumber = 0;
  for (std::string_view line : Split(input, '\n')) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::string why;
    if (!ConvertLine(line, converted, why)) {
      error = "line " + std::to_string(lineNumber) + ": not cty.csv data: " + why;
      return false;
    }
    ++entities;
  }
  if (entities == 0) {
    error = "no entities: not cty.csv data";
    return false;
  }
  if (entities > kMaxEntities) {
    error = std::to_string(entities) + " entities, more than the " + std::to_string(kMaxEntities) +
            " the program's table holds";
    return false;
  }
  output = std::move(converted);
  return true;
}

int ConvertCtyFile(const std::string& inputPath, const std::string& outputPath,
                   std::ostream& errors) {
  std::ifstream in(inputPath, std::ios::binary);
  std::stringstream content;
  if (!in || !(content << in.rdbuf())) {
    errors << inputPath << ": cannot read: " << std::strerror(errno) << '\n';
    return 1;
  }
  std::string output;
  std::string error;
  if (!ConvertCty(content.str(), output, error)) {
    errors << inputPath << ": " << error << '\n';
    return 1;
  }

  const std::filesystem::path target(outputPath);
  std::filesystem::path partial = target;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(output.data(), static_cast<std::streamsize>(output.size()));
    out.close();
    if (!out) {
      errors << partial.string() << ": cannot write: " << std::strerror(errno) << '\n';
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return 1;
    }
  }
  std::error_code renamed;
  std::filesystem::rename(partial, target, renamed);
  if (renamed) {
    errors << outputPath << ": cannot replace: " << renamed.message() << '\n';
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return 1;
  }
  return 0;
}

}  // namespace quorvane
