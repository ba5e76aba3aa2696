// Where the commands find their data files: the current directory first, so that a file of the
// user's own at hand wins; then the user's data folder, where a refreshed file goes; then the
// data an installed build brought along.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::platform {

struct DataSearch {
  std::string userFolder;       // stream text; empty for none
  std::string installedFolder;  // stream text; empty for none

  // Where the named file is looked for, in order (stream text).
  std::vector<std::string> Candidates(std::string_view name) const {
    std::vector<std::string> places{std::string(name)};
    for (const std::string* folder : {&userFolder, &installedFolder}) {
      if (!folder->empty()) places.push_back(*folder + "/" + std::string(name));
    }
    return places;
  }
};

// The user's data folder for the program (stream text), or empty where the platform has none
// that the program uses. POSIX: $XDG_DATA_HOME/program when that is an absolute path, else
// ~/.local/share/program. Windows: none; the data sits beside the program.
std::string UserDataFolder(std::string_view program);

// The search of a build whose data is installed in installedFolder: the user's folder too. A
// build tree (no installed folder) reads the current directory only.
inline DataSearch SystemDataSearch(std::string installedFolder) {
  DataSearch search;
  if (!installedFolder.empty()) search.userFolder = UserDataFolder("quorvane");
  search.installedFolder = std::move(installedFolder);
  return search;
}

}  // namespace quorvane::platform
