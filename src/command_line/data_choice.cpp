#include "command_line/data_choice.h"

#include <vector>

#include "clublog/clublog_data.h"
#include "cty/cty_file.h"
#include "lookup/prefix_file.h"
#include "platform/input_file.h"

namespace quorvane {

std::string DataFileVersion(const std::string& path, std::string_view name) {
  std::string error;
  if (name == kPrefixFileName) {
    std::string header;
    constexpr std::size_t kHeaderBytes = 4095;
    if (!platform::ReadFirstLine(path, kHeaderBytes, header)) return {};
    return std::string(PrefixFileVersion(header));
  }
  if (name == kClublogFileName) {
    ClublogData data;
    return ReadClublogFile(path, data, error) ? std::string(data.date) : std::string();
  }
  CtyData data;
  return ReadCtyFile(path, data, error) ? std::string(CtyVersion(data)) : std::string();
}

std::string ChooseDataFile(const platform::DataSearch& search, std::string_view name) {
  const std::vector<std::string> places = search.Candidates(name);
  if (platform::PathExists(places.front())) return places.front();
  std::vector<std::string> found;
  for (std::size_t i = 1; i < places.size(); ++i) {
    if (platform::PathExists(places[i])) found.push_back(places[i]);
  }
  // A lone copy is read without reading its version first: Club Log's data takes as long to
  // tell its date as to load.
  if (found.size() == 1) return found.front();
  std::string chosen;
  std::string chosenVersion;
  for (const std::string& place : found) {
    std::string version = DataFileVersion(place, name);
    if (chosen.empty() || version > chosenVersion) {
      chosen = place;
      chosenVersion = std::move(version);
    }
    // Only the converter writes a version into Prefix.txt: one without is the user's own
    // table, taken where it comes first, as the dialogue's launcher takes it.
    if (name == kPrefixFileName && chosenVersion.empty()) break;
  }
  return chosen.empty() ? places.front() : chosen;
}

std::string OlderThanFound(const platform::DataSearch& search, std::string_view name,
                           const std::string& named) {
  if (!platform::IsRegularFile(named)) return {};
  return OlderThanFound(search, name, named, DataFileVersion(named, name));
}

std::string OlderThanFound(const platform::DataSearch& search, std::string_view name,
                           const std::string& named, const std::string& namedVersion) {
  if (namedVersion.empty() || !platform::IsRegularFile(named)) return {};
  const std::string found = ChooseDataFile(search, name);
  if (!platform::IsRegularFile(found) || platform::SameFile(found, named)) return {};
  const std::string foundVersion = DataFileVersion(found, name);
  if (foundVersion.empty() || !(namedVersion < foundVersion)) return {};
  return "version " + namedVersion + ", older than " + found + " (" + foundVersion +
         "); reading the file named";
}

}  // namespace quorvane
