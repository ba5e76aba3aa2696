#include "platform/install_folder.h"

#include <windows.h>

#include <algorithm>

#include "platform/codepage.h"
#include "platform/data_folder.h"

namespace quorvane::platform {

namespace {

std::wstring Wide(const std::string& path) {
  const std::u16string wide = PathToWide(path);
  return std::wstring(wide.begin(), wide.end());
}

std::string SystemErrorText(DWORD code) {
  return "Windows error " + std::to_string(code);
}

}  // namespace

std::string UpdateDataFolder() {
  return ExecutableFolder();
}

// %APPDATA%\program: the roaming profile's folder, the user's own.
std::string UserConfigFolder(std::string_view program) {
  std::u16string folder(32768, u'\0');
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", reinterpret_cast<LPWSTR>(folder.data()),
                                               static_cast<DWORD>(folder.size()));
  if (length == 0 || length >= folder.size()) return {};
  folder.resize(length);
  return WideToAnsi(folder) + "\\" + std::string(program);
}

bool IsPrivateFile(const std::string&) {
  return true;
}

bool WriteNewFile(const std::string& path, std::string_view bytes, std::string& error) {
  const std::wstring name = Wide(path);
  HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = path + ": cannot create: " + SystemErrorText(GetLastError());
    return false;
  }
  std::size_t done = 0;
  bool good = true;
  while (good && done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    good = WriteFile(file, bytes.data() + done, chunk, &written, nullptr) && written == chunk;
    done += written;
  }
  good = good && FlushFileBuffers(file);
  const DWORD code = GetLastError();
  CloseHandle(file);
  if (!good) {
    error = path + ": cannot write: " + SystemErrorText(code);
    DeleteFileW(name.c_str());
  }
  return good;
}

bool SyncFolder(const std::string&, std::string&) {
  return true;
}

FolderLock::~FolderLock() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(handle_)));
}

bool FolderLock::TryLock(const std::string& folder, bool& busy, std::string& error) {
  busy = false;
  const std::wstring name = Wide(folder + "\\quorvane-update.lock");
  HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    busy = code == ERROR_SHARING_VIOLATION || code == ERROR_ACCESS_DENIED;
    error = folder + ": cannot lock: " + SystemErrorText(code);
    return false;
  }
  handle_ = static_cast<long long>(reinterpret_cast<INT_PTR>(file));
  return true;
}

void RemoveOnSignal(const std::vector<std::string>&, const std::vector<std::string>&) {}

void ForgetOnSignal() {}

HeldSignals::HeldSignals() = default;

HeldSignals::~HeldSignals() = default;

}  // namespace quorvane::platform
