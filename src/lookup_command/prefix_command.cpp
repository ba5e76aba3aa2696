#include "lookup_command/prefix_command.h"

#include <cstdint>

#include "fileio/error_table.h"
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

}  // namespace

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
