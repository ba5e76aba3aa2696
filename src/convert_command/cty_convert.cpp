#include "convert_command/cty_convert.h"

#include <ostream>
#include <unordered_set>
#include <vector>

#include "cty/cty_file.h"
#include "lookup/prefix_entity.h"
#include "lookup/prefix_file.h"
#include "platform/replacing_file.h"

namespace quorvane {

namespace {

// UTF-8 (of which ASCII is a part; the parser has checked it) to Windows-1252, for the
// characters the two share: ASCII and the Latin-1 letters.
bool ToWindows1252(std::string_view text, std::string& out, std::string& why) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out.push_back(static_cast<char>(byte));
      continue;
    }
    const unsigned point =
        i + 1 < text.size() && (byte & 0xE0) == 0xC0
            ? ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu)
            : 0;
    // Two bytes reach up to U+07FF: only U+00A0 to U+00FF are the same byte in Windows-1252.
    if (point < 0xA0 || point > 0xFF) {
      why = "a name holds a character that Windows-1252 cannot show";
      return false;
    }
    out.push_back(static_cast<char>(point));
    ++i;
  }
  return true;
}

// Bounds far above any real entity (names run to 32 bytes, the prefixes written to 21, UTC
// offsets to 6 characters), so that a crafted line cannot put unbounded text into Prefix.txt.
constexpr std::size_t kMaxNameBytes = 100;
constexpr std::size_t kMaxPrefixBytes = 32;
constexpr std::size_t kMaxUtcOffsetBytes = 6;
constexpr int kMaxDxcc = 999;

// Digits only, checked by the parser; no more than three, as ADIF's entity numbers and the
// program's column have it, and never 0 (which ADIF keeps for "no entity").
bool IsDxcc(std::string_view text) {
  if (text.empty() || text.size() > 3) return false;
  int value = 0;
  for (char c : text)
    value = value * 10 + (c - '0');
  return value >= 1 && value <= kMaxDxcc;
}

// A decimal number of hours (checked by the parser) that a clock can be off UTC by.
bool IsUtcOffset(std::string_view text) {
  if (text.size() > kMaxUtcOffsetBytes) return false;
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::string_view whole = text.substr(0, text.find('.'));
  if (whole.empty()) return false;
  int hours = 0;
  for (char c : whole)
    hours = hours * 10 + (c - '0');
  return hours <= 24;
}

// The entity's prefixes, each once, where it first came. An entity that cty gives only exact
// calls gets those, so that typing one of them finds it; not so a WAE-only one, whose calls
// count for a DXCC entity that lists them too.
bool PrefixList(const CtyEntity& entity, std::string& list, std::string& why) {
  std::unordered_set<std::string_view> seen;
  bool bounded = true;
  auto add = [&](bool exactCalls) {
    for (const CtyPrefix& prefix : entity.prefixes) {
      if (prefix.exactCall != exactCalls || !seen.insert(prefix.text).second) continue;
      bounded = bounded && prefix.text.size() <= kMaxPrefixBytes;
      if (!list.empty()) list += ' ';
      list += prefix.text;
    }
  };
  add(false);
  if (list.empty() && !entity.waeOnly) add(true);
  if (!bounded) {
    why = "a prefix or call longer than " + std::to_string(kMaxPrefixBytes) + " characters";
    return false;
  }
  return true;
}

// One entity to one Prefix.txt line.
bool ConvertEntity(const CtyEntity& entity, std::string& out, std::string& why) {
  if (!IsDxcc(entity.dxcc)) {
    why = "the DXCC entity number is out of range (1 to " + std::to_string(kMaxDxcc) + ")";
    return false;
  }
  if (!IsUtcOffset(entity.utcOffset)) {
    why = "the UTC offset is no number of hours from -24 to 24";
    return false;
  }
  if (entity.primaryPrefix.size() > kMaxPrefixBytes) {
    why = "a primary prefix longer than " + std::to_string(kMaxPrefixBytes) + " characters";
    return false;
  }
  if (entity.name.size() > kMaxNameBytes) {
    why = "a name longer than " + std::to_string(kMaxNameBytes) + " bytes";
    return false;
  }
  std::string name;
  if (!ToWindows1252(entity.name, name, why)) return false;
  std::string prefixes;
  if (!PrefixList(entity, prefixes, why)) return false;
  const std::size_t begin = out.size();
  AppendPrefixFileLine(out, {.prefix = entity.primaryPrefix,
                             .name = name,
                             .dxcc = entity.dxcc,
                             .continent = entity.continent,
                             .cqZone = entity.cqZone,
                             .ituZone = entity.ituZone,
                             .utcOffset = entity.utcOffset,
                             .prefixList = prefixes});
  out += "\r\n";
  // What the program would refuse to load is not written.
  if (out.size() - begin > kMaxPrefixLineBytes) {
    why = "its line of Prefix.txt would be longer than the " +
          std::to_string(kMaxPrefixLineBytes >> 20) + " MiB the program reads";
    return false;
  }
  return true;
}

}  // namespace

bool ConvertCty(std::string_view input, std::string& output, std::string& error) {
  CtyData data;
  return ParseCty(std::string(input), data, error) && ConvertCtyData(data, output, error);
}

bool ConvertCtyData(const CtyData& data, std::string& output, std::string& error) {
  if (data.format == CtyFormat::kDat) {
    error = "line " + std::to_string(data.entities.front().line) +
            ": not cty.csv data: this is cty.dat, which lacks the DXCC entity numbers";
    return false;
  }
  if (data.entities.size() > static_cast<std::size_t>(kMaxPrefixFileEntities)) {
    error = std::to_string(data.entities.size()) + " entities, more than the " +
            std::to_string(kMaxPrefixFileEntities) + " the program's table holds";
    return false;
  }
  std::string converted;
  AppendPrefixFileTitles(converted);
  if (const std::string_view version = CtyVersion(data); !version.empty()) {
    converted += '\t';
    converted += kVersionMarker;
    converted += version;
  }
  converted += "\r\n";
  for (const CtyEntity& entity : data.entities) {
    std::string why;
    if (!ConvertEntity(entity, converted, why)) {
      error = "line " + std::to_string(entity.line) + ": not cty.csv data: " + why;
      return false;
    }
  }
  if (converted.size() > kMaxPrefixFileBytes) {
    error = "Prefix.txt would be larger than the " + std::to_string(kMaxPrefixFileBytes >> 20) +
            " MiB the program reads";
    return false;
  }
  output = std::move(converted);
  return true;
}

int ConvertCtyFile(const std::string& inputPath, const std::string& outputPath,
                   std::ostream& errors) {
  CtyData data;
  std::string output;
  std::string error;
  if (!ReadCtyFile(inputPath, data, error)) {
    errors << error << '\n';
    return 1;
  }
  if (!ConvertCtyData(data, output, error)) {
    errors << inputPath << ": " << error << '\n';
    return 1;
  }

  platform::ReplacingFile out;
  if (!out.Create(outputPath, error) || !out.Write(output, error) || !out.Commit(error)) {
    errors << outputPath << ": cannot write: " << error << '\n';
    return 1;
  }
  return 0;
}

}  // namespace quorvane
