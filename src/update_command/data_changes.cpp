#include "update_command/data_changes.h"

#include <map>
#include <string_view>

namespace quorvane {

namespace {

using Counts = std::map<std::string, int>;

// How many of the keys one side has more of than the other: a key in both the same number of
// times is no change.
void CountDifference(const Counts& before, const Counts& after, int& added, int& removed) {
  added = 0;
  removed = 0;
  for (const auto& [key, count] : after) {
    const auto found = before.find(key);
    const int was = found == before.end() ? 0 : found->second;
    if (count > was) added += count - was;
  }
  for (const auto& [key, count] : before) {
    const auto found = after.find(key);
    const int now = found == after.end() ? 0 : found->second;
    if (count > now) removed += count - now;
  }
}

// "2 added (XX Newland, YY Other), 1 removed (ZZ Gone)": the names, as they are few.
std::string EntityLine(const std::map<std::string, std::string>& before,
                       const std::map<std::string, std::string>& after) {
  std::string added;
  std::string removed;
  int addedCount = 0;
  int removedCount = 0;
  // A first install adds every entity: a line of names is worth reading only when few changed.
  constexpr int kNamesShown = 10;
  const auto name = [](int count, const std::string& text) {
    if (count < kNamesShown) return std::string(count ? ", " : "") + text;
    return std::string(count == kNamesShown ? ", ..." : "");
  };
  for (const auto& [key, text] : after) {
    if (!before.contains(key)) added += name(addedCount++, text);
  }
  for (const auto& [key, text] : before) {
    if (!after.contains(key)) removed += name(removedCount++, text);
  }
  std::string line =
      "  entities: " + std::to_string(after.size()) + ", " + std::to_string(addedCount) + " added";
  if (addedCount) line += " (" + added + ")";
  line += ", " + std::to_string(removedCount) + " removed";
  if (removedCount) line += " (" + removed + ")";
  return line + "\n";
}

std::string CountLine(std::string_view what, const Counts& before, const Counts& after) {
  int added = 0;
  int removed = 0;
  CountDifference(before, after, added, removed);
  return "  " + std::string(what) + ": " + std::to_string(added) + " added, " +
         std::to_string(removed) + " removed\n";
}

void CollectCty(const CtyData& data, std::map<std::string, std::string>& entities, Counts& prefixes,
                Counts& calls) {
  for (const CtyEntity& entity : data.entities) {
    const std::string primary(entity.primaryPrefix);
    entities[primary + "\t" + std::string(entity.dxcc)] =
        (entity.waeOnly ? "*" : "") + primary + " " + std::string(entity.name);
    for (const CtyPrefix& prefix : entity.prefixes) {
      // A prefix that moves to another entity, or gets other zones, is one removed and one added.
      std::string key =
          primary + "\t" + std::string(prefix.text) + "\t" + std::string(prefix.overrides);
      ++(prefix.exactCall ? calls : prefixes)[std::move(key)];
    }
  }
}

void CollectClublog(const ClublogData& data, std::map<std::string, std::string>& entities,
                    Counts& prefixes, Counts& calls) {
  for (const ClublogEntity& entity : data.entities) {
    if (entity.deleted) continue;
    entities[std::to_string(entity.adif)] =
        std::string(entity.prefix) + " " + std::string(entity.name);
  }
  auto key = [](const ClublogRecord& record) {
    return std::string(record.call) + "\t" + std::to_string(record.adif) + "\t" +
           std::string(record.entity) + "\t" + std::to_string(record.start) + "\t" +
           std::to_string(record.end);
  };
  for (const ClublogRecord& record : data.prefixes)
    ++prefixes[key(record)];
  for (const ClublogRecord& record : data.exceptions)
    ++calls[key(record)];
}

}  // namespace

namespace {

// Either kind of data, with the collector of its entities, prefixes and exact calls.
template <typename Data, typename Collect>
std::string Changes(const Data* installed, const Data& fresh, Collect collect) {
  std::map<std::string, std::string> before;
  std::map<std::string, std::string> after;
  Counts prefixesBefore;
  Counts prefixesAfter;
  Counts callsBefore;
  Counts callsAfter;
  if (installed != nullptr) collect(*installed, before, prefixesBefore, callsBefore);
  collect(fresh, after, prefixesAfter, callsAfter);
  return EntityLine(before, after) + CountLine("prefixes", prefixesBefore, prefixesAfter) +
         CountLine("exact calls", callsBefore, callsAfter);
}

}  // namespace

std::string CtyChanges(const CtyData* installed, const CtyData& fresh) {
  return Changes(installed, fresh, CollectCty);
}

std::string ClublogChanges(const ClublogData* installed, const ClublogData& fresh) {
  return Changes(installed, fresh, CollectClublog);
}

}  // namespace quorvane
