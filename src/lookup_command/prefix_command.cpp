#include "lookup_command/prefix_command.h"

#include <charconv>
#include <cstdint>

#include "callsign/dxcc_entities.h"
#include "lookup/prefix_entity.h"
#include "lookup/prefix_search.h"
#include "platform/stream_text.h"
#include "text/text.h"

namespace quorvane {

namespace {

// The pieces of the line are shown one by one, as the screen takes them.
void AppendResultLine(const PrefixEntity& entity, std::string& out) {
  const ShownPrefixList shown = ShowPrefixList(entity.prefixList);
  for (const std::string_view piece : {entity.name, kListOpening, shown.list, shown.closing})
    platform::AppendShownAnsi(out, piece);
}

void AppendColumns(const PrefixEntity& entity, std::string& out) {
  for (const PrefixColumn& column : kPrefixColumns) {
    if (column.part != kPrefixColumns[0].part) out.push_back('\t');
    platform::AppendShownAnsi(out, entity.*column.part);
  }
}

// Numbers as the data file writes them; false for an empty or malformed text.
template <typename Number>
bool ReadNumber(std::string_view text, Number& number) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const char* end = text.data() + text.size();
  return !text.empty() && std::from_chars(text.data(), end, number).ptr == end;
}

std::string ShownAnsi(std::string_view text) {
  std::string shown;
  platform::AppendShownAnsi(shown, text);
  return shown;
}

}  // namespace

void AppendPrefixRows(const PrefixTable& table, std::string_view shownEntry, std::string_view query,
                      AnswerFormat format, Entity& entity, std::string& out) {
  const PrefixMatch match = MatchPrefix(table, query);
  if (!match.Found()) {
    entity = Entity();
    AppendAnswerRow(format, shownEntry, false, {}, entity, out);
    return;
  }
  for (const std::uint16_t entry : match.entries) {
    const PrefixEntity found = ReadPrefixEntity(table, entry);
    entity = Entity();
    entity.kind = EntityKind::kEntity;
    if (!ReadNumber(found.dxcc, entity.dxcc) || entity.dxcc < 0) entity.dxcc = -1;
    // The table's texts are ANSI; the row's are stream text.
    entity.name = ShownAnsi(found.name);
    entity.adifName = DxccEntityName(entity.dxcc);
    entity.primaryPrefix = ShownAnsi(found.prefix);
    entity.continent = ShownAnsi(found.continent);
    ReadNumber(found.cqZone, entity.cqZone);
    ReadNumber(found.ituZone, entity.ituZone);
    double westOffset = 0;
    entity.hasUtcOffset = ReadNumber(found.utcOffset, westOffset);
    entity.utcOffset = 0 - westOffset;  // so that zero has no sign
    AppendAnswerRow(format, shownEntry, false, {}, entity, out);
  }
}

void AppendPrefixAnswer(const PrefixTable& table, std::string_view shownEntry,
                        std::string_view query, bool fields, std::string& out) {
  const PrefixMatch match = MatchPrefix(table, query);
  if (!match.Found()) {
    out.append(shownEntry);
    out.push_back('\t');
    platform::AppendShownAnsi(out, query.substr(0, 1));
    platform::AppendShownAnsi(out, kNotFoundText);
    out.append(platform::kStreamLineEnd);
    return;
  }
  for (const std::uint16_t entry : match.entries) {
    out.append(shownEntry);
    out.push_back('\t');
    const PrefixEntity entity = ReadPrefixEntity(table, entry);
    if (fields) {
      AppendColumns(entity, out);
    } else {
      AppendResultLine(entity, out);
    }
    out.append(platform::kStreamLineEnd);
  }
}

}  // namespace quorvane
