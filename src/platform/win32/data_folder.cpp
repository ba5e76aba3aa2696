#include "platform/data_folder.h"

#include <windows.h>

#include "platform/codepage.h"

namespace quorvane::platform {

bool PathExists(const std::string& path) {
  const std::u16string wide = AnsiToWide(path);
  return GetFileAttributesW(reinterpret_cast<LPCWSTR>(wide.c_str())) != INVALID_FILE_ATTRIBUTES;
}

bool IsDevice(const std::string& path) {
  const std::u16string wide = AnsiToWide(path);
  const HANDLE file =
      CreateFileW(reinterpret_cast<LPCWSTR>(wide.c_str()), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool device = GetFileType(file) == FILE_TYPE_CHAR;
  CloseHandle(file);
  return device;
}

bool IsRegularFile(const std::string& path) {
  const std::u16string wide = AnsiToWide(path);
  const DWORD attributes = GetFileAttributesW(reinterpret_cast<LPCWSTR>(wide.c_str()));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         !IsDevice(path);
}

namespace {

bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  const std::u16string wide = AnsiToWide(path);
  const HANDLE file = CreateFileW(reinterpret_cast<LPCWSTR>(wide.c_str()), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return known;
}

}  // namespace

bool SameFile(const std::string& first, const std::string& second) {
  BY_HANDLE_FILE_INFORMATION a;
  BY_HANDLE_FILE_INFORMATION b;
  return FileIdentity(first, a) && FileIdentity(second, b) &&
         a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

std::string UserDataFolder(std::string_view) {
  return {};
}

std::string ExecutableFolder() {
  std::u16string path(32768, u'\0');
  const DWORD length = GetModuleFileNameW(nullptr, reinterpret_cast<LPWSTR>(path.data()),
                                          static_cast<DWORD>(path.size()));
  if (length == 0 || length >= path.size()) return {};
  path.resize(length);
  const std::size_t separator = path.find_last_of(u"\\/");
  if (separator == std::u16string::npos) return {};
  return WideToAnsi(path.substr(0, separator));
}

// The release archive is flat: the data sits beside the executables.
bool FolderIsTrusted(const std::string& /*folder*/) {
  return true;
}

DataSearch SystemDataSearch() {
  DataSearch search;
  search.installedFolder = ExecutableFolder();
  // What quorvane-update installed beside the program comes before what the archive brought.
  const std::string updated = CurrentDataFolder(search.installedFolder);
  if (updated != search.installedFolder) search.userFolder = updated;
  return search;
}

std::u16string PathToWide(std::string_view path) {
  return AnsiToWide(path);
}

}  // namespace quorvane::platform
