#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/replacing_file.h"
#include "platform/win32/system_message.h"

namespace quorvane::platform {

namespace {

// The temporary files being written, for the console's control handler to remove before the
// process ends: Ctrl+C, Ctrl+Break, the console window closed, log-off and shut-down stop a run
// half-way without its destructors, and it leaves nothing behind. The handler runs on a thread
// of its own; the lock keeps it from a file that is being renamed at that moment. The files are
// opened sharing deletion, so a file still open is deleted as soon as the process has ended.
SRWLOCK temporariesLock = SRWLOCK_INIT;
std::vector<std::string>* temporaries = nullptr;

BOOL WINAPI RemoveTemporaries(DWORD /*event*/) {
  AcquireSRWLockExclusive(&temporariesLock);
  if (temporaries != nullptr) {
    for (const std::string& name : *temporaries)
      DeleteFileA(name.c_str());
    temporaries->clear();
  }
  ReleaseSRWLockExclusive(&temporariesLock);
  // Handed on: the program's own handlers, and in the end the system's, which ends the process.
  return FALSE;
}

void Register(const std::string& name) {
  AcquireSRWLockExclusive(&temporariesLock);
  if (temporaries == nullptr) {
    temporaries = new std::vector<std::string>;
    SetConsoleCtrlHandler(RemoveTemporaries, TRUE);
  }
  temporaries->push_back(name);
  ReleaseSRWLockExclusive(&temporariesLock);
}

// Called with the lock held.
void Unregister(const std::string& name) {
  if (temporaries == nullptr) return;
  const auto found = std::find(temporaries->begin(), temporaries->end(), name);
  if (found != temporaries->end()) temporaries->erase(found);
}

// What the destination is now: missing, a file to replace, a device to write to as it is, or
// something else (a folder, a pipe), which is refused.
enum class Destination { kMissing, kFile, kDevice, kOther };

Destination Examine(const std::string& path) {
  const HANDLE handle =
      CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // Anything but a missing file is left for the rename to report.
    const DWORD code = GetLastError();
    return code == ERROR_FILE_NOT_FOUND ? Destination::kMissing : Destination::kFile;
  }
  Destination kind = Destination::kOther;
  switch (GetFileType(handle)) {
    case FILE_TYPE_CHAR:
      kind = Destination::kDevice;
      break;
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION info;
      if (GetFileInformationByHandle(handle, &info) == 0 ||
          (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        kind = Destination::kFile;
      break;
    }
    default:
      break;
  }
  CloseHandle(handle);
  return kind;
}

int OpenDescriptor(HANDLE handle) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) CloseHandle(handle);
  return fd;
}

}  // namespace

ReplacingFile::~ReplacingFile() {
  Discard();
}

void ReplacingFile::Discard() {
  if (fd_ < 0) return;
  _close(fd_);
  fd_ = -1;
  if (temporaryPath_.empty()) return;
  AcquireSRWLockExclusive(&temporariesLock);
  DeleteFileA(temporaryPath_.c_str());
  Unregister(temporaryPath_);
  ReleaseSRWLockExclusive(&temporariesLock);
}

bool ReplacingFile::Create(const std::string& path, std::string& error) {
  path_ = path;
  temporaryPath_.clear();
  switch (Examine(path)) {
    case Destination::kDevice: {
      // A device (NUL, CON) has nothing to replace: it is written to as it is.
      const HANDLE handle =
          CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle == INVALID_HANDLE_VALUE) {
        error = "cannot open: " + SystemMessage(GetLastError());
        return false;
      }
      fd_ = OpenDescriptor(handle);
      if (fd_ < 0) error = "cannot open: " + std::string(std::strerror(errno));
      return fd_ >= 0;
    }
    case Destination::kOther:
      error = "not a regular file: nothing is written to it";
      return false;
    case Destination::kMissing:
    case Destination::kFile:
      break;
  }
  DWORD code = ERROR_SUCCESS;
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string name = path + ".quorvane-adif-" + std::to_string(GetCurrentProcessId()) +
                             "-" + std::to_string(attempt);
    const HANDLE handle =
        CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      code = GetLastError();
      if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) continue;
      error = "cannot create " + name + ": " + SystemMessage(code);
      return false;
    }
    Register(name);
    fd_ = OpenDescriptor(handle);
    if (fd_ < 0) {
      AcquireSRWLockExclusive(&temporariesLock);
      DeleteFileA(name.c_str());
      Unregister(name);
      ReleaseSRWLockExclusive(&temporariesLock);
      error = "cannot create " + name + ": " + std::strerror(errno);
      return false;
    }
    temporaryPath_ = name;
    return true;
  }
  error = "cannot create a file beside " + path + ": " + SystemMessage(code);
  return false;
}

bool ReplacingFile::Write(std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const unsigned chunk =
        bytes.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(bytes.size());
    const int count = _write(fd_, bytes.data(), chunk);
    if (count < 0) {
      error = std::strerror(errno);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

bool ReplacingFile::Commit(std::string& error) {
  if (temporaryPath_.empty()) {  // a device: nothing to sync or rename
    const bool closed = _close(fd_) == 0;
    if (!closed) error = std::strerror(errno);
    fd_ = -1;
    return closed;
  }
  if (_commit(fd_) != 0 || _close(fd_) != 0) {
    error = std::strerror(errno);
    Discard();
    return false;
  }
  fd_ = -1;
  AcquireSRWLockExclusive(&temporariesLock);
  const bool renamed = MoveFileExA(temporaryPath_.c_str(), path_.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  if (!renamed) {
    error = SystemMessage(GetLastError());
    DeleteFileA(temporaryPath_.c_str());
  }
  Unregister(temporaryPath_);
  ReleaseSRWLockExclusive(&temporariesLock);
  return renamed;
}

}  // namespace quorvane::platform
