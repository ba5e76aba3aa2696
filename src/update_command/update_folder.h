// The folder quorvane-update installs to. It holds one subfolder per installed update
// ("data.7") and a pointer file, "current", whose first line names the subfolder in use and
// whose second the one before (kept for --rollback). An update writes a new subfolder, syncs it,
// and then replaces the pointer in one rename: that rename is the moment the new data becomes
// the data, for every file of it at once, and a process killed at any point before it leaves
// the old data in use. What the pointer no longer names is removed afterwards, whether an
// update two back or the leftovers of a killed run.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// What the server gave with an installed file, for the next run's conditional request.
struct Validators {
  std::string etag;
  std::string lastModified;
};

// What is installed now.
struct Installed {
  std::string current;  // the pointer's subfolders; empty: none
  std::string previous;
  std::string folder;  // where the data in use is: the current subfolder, else the folder itself
  std::map<std::string, Validators> validators;  // by file name
};

// The files of an update, by name, and the validators of those the server sent.
struct FileSet {
  std::map<std::string, std::string> files;
  std::map<std::string, Validators> validators;
};

std::string InFolder(const std::string& folder, std::string_view name);

// The pointer, the subfolders it names where they are there, and their validators. A folder
// without a usable pointer has its data in the folder itself, as copied there by hand.
Installed ReadInstalled(const std::string& folder);

// A file of the data in use, whole; false when it is not there or cannot be read.
bool ReadInstalledFile(const Installed& installed, std::string_view name, std::string& bytes);

// Writes the set into a new subfolder past every one there, syncs it and switches the pointer
// to it, the subfolder in use becoming the one before; then removes what the pointer no longer
// names. Until the switch, TERM, INT and HUP remove the new subfolder, then madeFolders (the
// folders the run made, the deepest first, where still empty). The new subfolder's path goes
// to staging; false with a message, the new subfolder removed and the data in use as it was.
bool InstallFileSet(const std::string& folder, const Installed& installed, FileSet set,
                    const std::vector<std::string>& madeFolders, std::string& staging,
                    std::string& error);

// Switches the pointer back to the subfolder before (which the caller saw is there): the one in
// use becomes the one before, for another --rollback. False with a message, nothing changed.
bool SwitchBack(const std::string& folder, const Installed& installed, std::string& error);

}  // namespace quorvane
