#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "platform/replacing_file.h"
#include "platform/win32/system_message.h"

namespace quorvane::platform {

ReplacingFile::~ReplacingFile() {
  Discard();
}

void ReplacingFile::Discard() {
  if (fd_ < 0) return;
  _close(fd_);
  DeleteFileA(temporaryPath_.c_str());
  fd_ = -1;
}

bool ReplacingFile::Create(const std::string& path, std::string& error) {
  path_ = path;
  for (unsigned attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporaryPath_ = path + ".quorvane-adif-" + std::to_string(GetCurrentProcessId()) + "-" +
                     std::to_string(attempt);
    fd_ = _open(temporaryPath_.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                _S_IREAD | _S_IWRITE);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error = "cannot create " + temporaryPath_ + ": " + std::strerror(errno);
    return false;
  }
  return true;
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
  if (_commit(fd_) != 0 || _close(fd_) != 0) {
    error = std::strerror(errno);
    Discard();
    return false;
  }
  fd_ = -1;
  if (!MoveFileExA(temporaryPath_.c_str(), path_.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = SystemMessage(GetLastError());
    DeleteFileA(temporaryPath_.c_str());
    return false;
  }
  return true;
}

}  // namespace quorvane::platform
