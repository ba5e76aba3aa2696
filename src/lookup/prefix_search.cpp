#include "lookup/prefix_search.h"

#include <cstdint>

#include "lookup/prefix_index.h"
#include "text/text.h"

namespace quorvane {

namespace {

constexpr std::int64_t kShownListLength = 29;

void WriteResultLine(const PrefixTable& table, std::int32_t entry, LookupOutput& output) {
  output.BeginResultLine(entry);
  output.WriteText(table.GetCell(entry, PrefixTable::kNameField));
  const Text& list = table.GetCell(entry, PrefixTable::kPrefixListField);
  output.WriteText(" (");
  if (static_cast<std::int64_t>(list.size()) > kShownListLength) {
    output.WriteText(MidView(list, 1, kShownListLength));
    output.WriteText("...)");
  } else {
    output.WriteText(list);
    output.WriteText(")");
  }
  output.EndLine();
}

}  // namespace

// Each pass shortens the text by one character and writes exactly the entities that match
// it, and the first pass that matches anything is the last; the index names that pass and its
// entities at once. The screen is still cleared once for each pass that the shortening runs.
void SearchPrefix(const PrefixTable& table, std::string_view query, LookupOutput& output) {
  if (query.empty()) return;
  const PrefixIndex::Match match = table.Index().Find(query);
  const std::size_t passes = match.length == 0 ? query.size() : query.size() - match.length + 1;
  for (std::size_t pass = 0; pass < passes; ++pass)
    output.ClearScreen();

  if (match.length == 0) {
    output.WriteText(query.substr(0, 1));
    output.WriteText(" Prefix not found.");
    output.EndLine();
    return;
  }
  for (const std::uint16_t entry : match.entries)
    WriteResultLine(table, entry, output);
}

}  // namespace quorvane
