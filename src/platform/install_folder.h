// What installing a set of data files needs of the system: the folder they go to, the user's
// configuration folder, files written whole and synced, a lock that keeps two installs apart,
// and the clean-up of a half-written set when TERM, INT or HUP end the process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::platform {

// Where quorvane-update installs (stream text), or empty when it cannot be told. POSIX: the
// user's data folder (UserDataFolder). Windows: the program's own folder, where the data sits
// beside it.
std::string UpdateDataFolder();

// The user's configuration folder for the program (stream text), or empty where there is none.
// POSIX: $XDG_CONFIG_HOME/program when that is an absolute path, else ~/.config/program.
// Windows: %APPDATA%\program.
std::string UserConfigFolder(std::string_view program);

// Whether a file with a secret in it is kept from everybody but its owner. POSIX: neither group
// nor others may read it. Windows: true (the profile's folders are the user's own).
bool IsPrivateFile(const std::string& path);

// Creates the file (refusing one that is there), writes the bytes and syncs them to the disk.
// False with a message in error; a file begun is then removed.
bool WriteNewFile(const std::string& path, std::string_view bytes, std::string& error);

// Syncs a folder's entries (names created, renamed, removed) to the disk. Windows: nothing to do.
bool SyncFolder(const std::string& path, std::string& error);

// An exclusive lock on a folder, held until the object ends (or the process does, killed
// included). POSIX: flock on the folder itself, so no lock file is left behind. Windows: a lock
// file in the folder that nobody else may open and that goes when it is closed.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // False when another process holds it (busy true) or the folder cannot be locked (a message
  // in error).
  bool TryLock(const std::string& folder, bool& busy, std::string& error);

 private:
  long long handle_ = -1;
};

// Files and folders that TERM, INT and HUP remove before the process ends: the files are
// removed, then the folders (those that are empty by then), in the order given. A later call
// replaces the list; ForgetOnSignal empties it. Windows: Ctrl+C and closing the console are not
// caught; the next run removes what was left.
void RemoveOnSignal(const std::vector<std::string>& files, const std::vector<std::string>& folders);
void ForgetOnSignal();

// TERM, INT and HUP wait while the object lives, so that a step and its bookkeeping happen
// together; a signal that came meanwhile is acted on when it ends.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  alignas(16) unsigned char saved_[256] = {};
};

}  // namespace quorvane::platform
