#include "lookup/prefix_search.h"

#include "lookup/prefix_entity.h"
#include "lookup/prefix_index.h"
#include "text/text.h"

namespace quorvane {

namespace {

constexpr std::int64_t kShownListLength = 29;

void WriteResultLine(const PrefixEntity& entity, LookupOutput& output) {
  output.WriteText(entity.name);
  const ShownPrefixList shown = ShowPrefixList(entity.prefixList);
  output.WriteText(kListOpening);
  output.WriteText(shown.list);
  output.WriteText(shown.closing);
  output.EndLine();
}

}  // namespace

ShownPrefixList ShowPrefixList(std::string_view list) {
  if (static_cast<std::int64_t>(list.size()) > kShownListLength)
    return {MidView(list, 1, kShownListLength), "...)"};
  return {list, ")"};
}

// Each pass shortens the text by one character and writes exactly the entities that match
// it, and the first pass that matches anything is the last; the index names that pass and its
// entities at once.
PrefixMatch MatchPrefix(const PrefixTable& table, std::string_view query) {
  if (query.empty()) return {};
  const PrefixIndex::Match found = table.Index().Find(query);
  if (found.length == 0) return {};
  return {query.size() - found.length + 1, found.entries};
}

// The screen is still cleared once for each pass that the shortening runs.
void SearchPrefix(const PrefixTable& table, std::string_view query, LookupOutput& output) {
  if (query.empty()) return;
  const PrefixMatch match = MatchPrefix(table, query);
  for (std::size_t pass = 0; pass < match.Passes(query.size()); ++pass)
    output.ClearScreen();

  if (!match.Found()) {
    output.WriteText(query.substr(0, 1));
    output.WriteText(kNotFoundText);
    output.EndLine();
    return;
  }
  for (const std::uint16_t entry : match.entries)
    WriteResultLine(ReadPrefixEntity(table, entry), output);
}

}  // namespace quorvane
