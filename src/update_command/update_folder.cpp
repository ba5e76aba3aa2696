#include "update_command/update_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/data_folder.h"
#include "platform/input_file.h"
#include "platform/install_folder.h"
#include "platform/replacing_file.h"

namespace quorvane {

namespace {

namespace fs = std::filesystem;

// The validators of the files in a subfolder: one line per file, "name<TAB>ETag<TAB>Last-Modified".
constexpr std::string_view kValidatorsName = "validators";

// Every file here came through a download, which is bounded the same (platform::HttpRequest),
// or was made of one; the pointer and the validators are a few lines.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

bool ReadFile(const std::string& path, std::string& bytes) {
  std::string ignored;
  if (platform::ReadWholeFile(path, kMaxFileBytes, "installed data", bytes, ignored)) return true;
  bytes.clear();
  return false;
}

// Takes the first line off text; a CR before its LF is no part of it.
std::string TakeFirstLine(std::string& text) {
  const std::size_t end = text.find('\n');
  std::string line = text.substr(0, end);
  text.erase(0, end == std::string::npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void ReadValidators(Installed& installed) {
  std::string lines;
  if (!ReadFile(InFolder(installed.folder, kValidatorsName), lines)) return;
  while (!lines.empty()) {
    const std::string line = TakeFirstLine(lines);
    const std::size_t tab = line.find('\t');
    const std::size_t second = tab == std::string::npos ? tab : line.find('\t', tab + 1);
    if (second == std::string::npos) continue;
    installed.validators[line.substr(0, tab)] = {line.substr(tab + 1, second - tab - 1),
                                                 line.substr(second + 1)};
  }
}

std::string ValidatorsText(const FileSet& set) {
  std::string lines;
  for (const auto& [name, value] : set.validators) {
    if (!set.files.contains(name)) continue;
    lines += name + "\t" + value.etag + "\t" + value.lastModified + "\n";
  }
  return lines;
}

// The next subfolder's name: past every one there, so that nothing of an earlier run is reused.
std::string NextSubfolder(const std::string& folder) {
  unsigned long highest = 0;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    if (platform::IsDataSubfolderName(name)) {
      highest = std::max(highest, std::stoul(name.substr(5)));
    }
  }
  return "data." + std::to_string(highest + 1);
}

// Removes what the pointer does not name: updates two back, and what a killed run left.
void RemoveUnnamed(const std::string& folder, const std::string& current,
                   const std::string& previous) {
  std::error_code ignored;
  std::vector<fs::path> stale;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    if (platform::IsDataSubfolderName(name) && name != current && name != previous) {
      stale.push_back(entry.path());
    }
  }
  for (const fs::path& path : stale)
    fs::remove_all(path, ignored);
}

// Replaces the pointer: the one step that switches the data in use.
bool WritePointer(const std::string& folder, const std::string& current,
                  const std::string& previous, std::string& error) {
  platform::ReplacingFile pointer;
  return pointer.Create(InFolder(folder, platform::kDataPointerName), error) &&
         pointer.Write(current + "\n" + (previous.empty() ? "" : previous + "\n"), error) &&
         pointer.Commit(error) && platform::SyncFolder(folder, error);
}

// Writes the files into the new subfolder and syncs them; false with a message.
bool WriteSubfolder(const std::string& staging, const FileSet& set, std::string& error) {
  std::error_code fsError;
  fs::create_directory(staging, fsError);
  if (fsError) {
    error = staging + ": cannot create: " + fsError.message();
    return false;
  }
  for (const auto& [name, bytes] : set.files) {
    if (!platform::WriteNewFile(InFolder(staging, name), bytes, error)) return false;
  }
  return platform::SyncFolder(staging, error);
}

// Takes a subfolder that was not switched to away again; gives false, for the failure it follows.
bool Discard(const std::string& staging) {
  platform::ForgetOnSignal();
  std::error_code ignored;
  fs::remove_all(staging, ignored);
  return false;
}

}  // namespace

std::string InFolder(const std::string& folder, std::string_view name) {
  return folder + "/" + std::string(name);
}

Installed ReadInstalled(const std::string& folder) {
  Installed installed;
  installed.folder = folder;
  std::string pointer;
  if (ReadFile(InFolder(folder, platform::kDataPointerName), pointer)) {
    const std::string current = TakeFirstLine(pointer);
    const std::string previous = TakeFirstLine(pointer);
    if (platform::IsDataSubfolderName(current) && platform::PathExists(InFolder(folder, current))) {
      installed.current = current;
      installed.folder = InFolder(folder, current);
      if (platform::IsDataSubfolderName(previous) && previous != current &&
          platform::PathExists(InFolder(folder, previous))) {
        installed.previous = previous;
      }
    }
  }
  if (!installed.current.empty()) ReadValidators(installed);
  return installed;
}

bool ReadInstalledFile(const Installed& installed, std::string_view name, std::string& bytes) {
  return ReadFile(InFolder(installed.folder, name), bytes);
}

bool InstallFileSet(const std::string& folder, const Installed& installed, FileSet set,
                    const std::vector<std::string>& madeFolders, std::string& staging,
                    std::string& error) {
  set.files[std::string(kValidatorsName)] = ValidatorsText(set);
  const std::string subfolder = NextSubfolder(folder);
  staging = InFolder(folder, subfolder);
  std::vector<std::string> stagedFiles;
  for (const auto& [name, bytes] : set.files)
    stagedFiles.push_back(InFolder(staging, name));
  std::vector<std::string> folders{staging};
  folders.insert(folders.end(), madeFolders.begin(), madeFolders.end());
  platform::RemoveOnSignal(stagedFiles, folders);
  if (!WriteSubfolder(staging, set, error)) return Discard(staging);
  {
    platform::HeldSignals held;
    if (!WritePointer(folder, subfolder, installed.current, error)) return Discard(staging);
    platform::ForgetOnSignal();
  }
  RemoveUnnamed(folder, subfolder, installed.current);
  return true;
}

bool SwitchBack(const std::string& folder, const Installed& installed, std::string& error) {
  platform::HeldSignals held;
  return WritePointer(folder, installed.previous, installed.current, error);
}

}  // namespace quorvane
