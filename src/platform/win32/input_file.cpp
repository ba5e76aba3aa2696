#include "platform/input_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace quorvane::platform {

InputFile::~InputFile() {
  Close();
}

void InputFile::Close() {
  if (fd_ >= 0) _close(fd_);
  fd_ = -1;
}

bool InputFile::Open(const std::string& path, std::string& error, OpenFailure* failure) {
  Close();
  fd_ = _open(path.c_str(), _O_RDONLY | _O_BINARY);
  if (fd_ < 0) {
    if (failure != nullptr) {
      *failure = errno == ENOENT || errno == ENOTDIR ? OpenFailure::kMissing : OpenFailure::kOther;
    }
    error = std::strerror(errno);
    return false;
  }
  struct _stat64 status {};
  device_ = false;
  size_ = -1;
  if (_fstat64(fd_, &status) == 0) {
    device_ = (status.st_mode & _S_IFMT) == _S_IFCHR;
    if ((status.st_mode & _S_IFMT) == _S_IFREG) size_ = status.st_size;
  }
  return true;
}

std::ptrdiff_t InputFile::Read(char* buffer, std::size_t size, std::string& error) {
  const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
  const int count = _read(fd_, buffer, chunk);
  if (count < 0) {
    error = std::strerror(errno);
    return -1;
  }
  return count;
}

}  // namespace quorvane::platform
