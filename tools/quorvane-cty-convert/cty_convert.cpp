#include "cty_convert.h"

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
    if (point < 0xA0) {
      why = "a name holds a character that Windows-1252 cannot show";
      return false;
    }
    out.push_back(static_cast<char>(point));
    ++i;
  }
  return true;
}

// The entity's prefixes, each once, where it first came. An entity that cty gives only exact
// calls gets those, so that typing one of them finds it; not so a WAE-only one, whose calls
// count for a DXCC entity that lists them too.
std::string PrefixList(const CtyEntity& entity) {
  std::string list;
  std::unordered_set<std::string_view> seen;
  auto add = [&](bool exactCalls) {
    for (const CtyPrefix& prefix : entity.prefixes) {
      if (prefix.exactCall != exactCalls || !seen.insert(prefix.text).second) continue;
      if (!list.empty()) list += ' ';
      list += prefix.text;
    }
  };
  add(false);
  if (list.empty() && !entity.waeOnly) add(true);
  return list;
}

// One entity to one Prefix.txt line.
bool ConvertEntity(const CtyEntity& entity, std::string& out, std::string& why) {
  std::string name;
  if (!ToWindows1252(entity.name, name, why)) return false;
  const std::string prefixes = PrefixList(entity);
  AppendPrefixFileLine(out, {.prefix = entity.primaryPrefix,
                             .name = name,
                             .dxcc = entity.dxcc,
                             .continent = entity.continent,
                             .cqZone = entity.cqZone,
                             .ituZone = entity.ituZone,
                             .utcOffset = entity.utcOffset,
                             .prefixList = prefixes});
  out += "\r\n";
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
