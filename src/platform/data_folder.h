// Where the commands find their data files, by one rule that every command follows and that the
// launcher of the interactive program follows too (packaging/quorvane.sh asks quorvane-lookup):
// the current directory first, so that a file of the user's own at hand wins; then the user's
// data folder, where a refreshed file goes; then the data an installed build brought along,
// found relative to the executable itself. The first place where the name leads to something
// (links followed, as `test -e` judges) is used, whatever it turns out to be; a place that
// cannot even be looked into (a folder without search permission, a link loop, a name the file
// system refuses) is passed over like a missing one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::platform {

// Whether the path leads to something: a file, a folder or a device, links followed.
bool PathExists(const std::string& path);

// Whether the path leads to a character device (/dev/zero, a terminal, NUL): no data file, and
// one that may never end.
bool IsDevice(const std::string& path);

// Whether the path leads to a plain file, links followed: no folder, device or pipe, so that it
// can be opened and read again without taking anyone's bytes.
bool IsRegularFile(const std::string& path);

// Whether both paths lead to the one same file, links followed (device and inode; on Windows
// the volume and file index): false when either leads nowhere.
bool SameFile(const std::string& first, const std::string& second);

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

  // The place the named file is read from: the first candidate that is there, else the first
  // of all, whose opening then says what is wrong ("File not found").
  std::string Find(std::string_view name) const {
    const std::vector<std::string> places = Candidates(name);
    for (const std::string& place : places) {
      if (PathExists(place)) return place;
    }
    return places.front();
  }
};

// The user's data folder for the program (stream text), or empty where the platform has none
// that the program uses. POSIX: $XDG_DATA_HOME/program when that is an absolute path, else
// ~/.local/share/program. Windows: none; the data sits beside the program.
std::string UserDataFolder(std::string_view program);

// quorvane-update keeps the data it installed in subfolders of the folder it installs to
// ("data.7", "data.8") and names them in one pointer file there: its first line the current
// data, its second the previous (kept for a rollback). Replacing that one file switches every
// data file at once, so that a reader never sees one file of an update with another of the
// update before.
inline constexpr std::string_view kDataPointerName = "current";

// Whether the name is one the pointer may hold: "data." and digits, nothing that leads
// elsewhere.
bool IsDataSubfolderName(std::string_view name);

// The folder that holds a data folder's current data (stream text): the subfolder the pointer
// names when there is one and it is there, else the folder itself.
std::string CurrentDataFolder(const std::string& folder);

// The folder of the running executable (stream text), or empty where it cannot be told.
std::string ExecutableFolder();

// Whether files under the folder can be trusted as data the program was installed with: POSIX
// asks that the folder and every folder above it that exists be owned by root or by the user
// and writable by nobody else (a sticky /tmp is writable by everybody: anyone could make a
// share/quorvane there). Windows: the executable's own folder, as the system guards it.
bool FolderIsTrusted(const std::string& folder);

// The search of every command: the user's folder (its current data, when quorvane-update
// installed some), and the installed data where an installed
// tree keeps it beside the executable (bin/../share/quorvane; on Windows the executable's own
// folder), when that folder is trusted. A build tree has nothing there, so it reads the current
// directory and the user's folder; a build tree under /tmp does not read /tmp/share either.
DataSearch SystemDataSearch();

// A path as file access takes it (UTF-16). Off Windows a path is bytes, so those that are not
// UTF-8 travel as the lone surrogates U+DC80 to U+DCFF and come back as the same bytes; on
// Windows the ANSI code page's rules hold.
std::u16string PathToWide(std::string_view path);

}  // namespace quorvane::platform
