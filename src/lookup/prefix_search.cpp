#include "lookup/prefix_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "text/text.h"

namespace quorvane {

namespace {

constexpr std::int64_t kShownListLength = 29;

// The length of the longest pass text that this prefix answers, or 0 when it answers none.
// Pass texts are the query and its shorter leading parts. The first pass compares the query
// with the prefix cut to the query's length, so a prefix at least as long as the query answers
// it when it begins with it; every later pass compares a shorter text with a prefix cut to the
// query's length, which only an exact equal can match.
std::size_t MatchedLength(std::string_view prefix, std::string_view query) {
  if (prefix.empty() || prefix[0] != query[0]) return 0;
  if (prefix.size() >= query.size()) {
    return CompareText(MidView(prefix, 1, static_cast<std::int64_t>(query.size())), query) == 0
               ? query.size()
               : 0;
  }
  return CompareText(prefix, query.substr(0, prefix.size())) == 0 ? prefix.size() : 0;
}

// The longest pass text that any prefix of the space-separated list answers. Only prefixes
// that start with the query's first byte can answer anything, so the scan jumps from one such
// byte to the next instead of visiting every prefix.
std::size_t EntryMatchedLength(std::string_view list, std::string_view query) {
  std::size_t best = 0;
  std::size_t pos = 0;
  while (pos < list.size() && best < query.size()) {
    const void* hit = std::memchr(list.data() + pos, query[0], list.size() - pos);
    if (hit == nullptr) break;
    const std::size_t start = static_cast<std::size_t>(static_cast<const char*>(hit) - list.data());
    std::size_t end = list.find(' ', start);
    if (end == std::string_view::npos) end = list.size();
    if (start == 0 || list[start - 1] == ' ') {
      best = std::max(best, MatchedLength(list.substr(start, end - start), query));
    }
    pos = end + 1;
  }
  return best;
}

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

// One scan decides what the pass-by-pass search would write: each pass shortens the text by one
// character and writes exactly the entities that match it, and the first pass that matches
// anything is the last. That pass is the one for the longest length that any entity matches,
// and it writes the entities that match at that length, in entry order. The screen is cleared
// once for each pass that the shortening would have run.
void SearchPrefix(const PrefixTable& table, std::string_view query, LookupOutput& output) {
  if (query.empty()) return;
  const std::int32_t count = RoundToInt32(TextToNumber(table.GetCell(0, PrefixTable::kCountField)));
  // Entries above the table's last have no cells and read as empty lists that never match.
  const std::int32_t lastEntry = std::min(count, PrefixTable::kLastEntry);

  std::array<std::size_t, PrefixTable::kLastEntry + 1> matched{};
  std::size_t bestLength = 0;
  for (std::int32_t entry = 1; entry <= lastEntry; ++entry) {
    matched[entry] = EntryMatchedLength(table.GetCell(entry, PrefixTable::kPrefixListField), query);
    bestLength = std::max(bestLength, matched[entry]);
  }

  const std::size_t passes = bestLength == 0 ? query.size() : query.size() - bestLength + 1;
  for (std::size_t pass = 0; pass < passes; ++pass)
    output.ClearScreen();

  if (bestLength == 0) {
    output.WriteText(query.substr(0, 1));
    output.WriteText(" Prefix not found.");
    output.EndLine();
    return;
  }
  for (std::int32_t entry = 1; entry <= lastEntry; ++entry) {
    if (matched[entry] == bestLength) WriteResultLine(table, entry, output);
  }
}

}  // namespace quorvane
