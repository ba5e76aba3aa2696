#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/descriptor_io.h"

namespace quorvane::platform {

InputFile::~InputFile() {
  Close();
}

void InputFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool InputFile::Open(const std::string& path, std::string& error, OpenFailure* failure) {
  Close();
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    if (failure != nullptr) {
      *failure = errno == ENOENT || errno == ENOTDIR ? OpenFailure::kMissing : OpenFailure::kOther;
    }
    error = std::strerror(errno);
    return false;
  }
  // A directory opens as a file and fails at its first read: it is said to be one at once.
  struct stat status {};
  device_ = false;
  size_ = -1;
  if (fstat(fd_, &status) == 0) {
    if (S_ISDIR(status.st_mode)) {
      Close();
      if (failure != nullptr) *failure = OpenFailure::kDirectory;
      error = std::strerror(EISDIR);
      return false;
    }
    device_ = S_ISCHR(status.st_mode);
    if (S_ISREG(status.st_mode)) size_ = status.st_size;
  }
  return true;
}

std::ptrdiff_t InputFile::Read(char* buffer, std::size_t size, std::string& error) {
  return ReadDescriptor(fd_, buffer, size, error);
}

}  // namespace quorvane::platform
