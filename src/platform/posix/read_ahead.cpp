/*
 * Serves reads of up to 4 KiB from a 64 KiB buffer that one large read refills, and keeps count of
 * where the reader stands so that Settle can seek the descriptor back to that point.
 */
#include "platform/posix/read_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace quorvane::platform {

namespace {

ssize_t ReadRetrying(int fd, void* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = ::read(fd, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

}  // namespace

ssize_t ReadAhead::Read(int fd, std::int64_t position, void* buffer, std::size_t size) {
  // For a different descriptor, the old descriptor's offset is put back first, and the new
  // position is counted from here.
  if (fd_ != fd) {
    Settle();
    fd_ = fd;
    position_ = position;
  }
  if (!data_) data_.reset(new (std::nothrow) char[kSize]);
  // With no buffer, or with a larger request, reading goes straight to the file after settling, so
  // the offset matches the reader.
  if (!data_ || size > kLargestServed) {
    Settle();
    return ReadRetrying(fd, buffer, size);
  }
  const std::size_t held = end_ - begin_;
  if (held < size) {
    // The rest goes to the front, and as much as there is room for is read after it.
    std::memmove(data_.get(), data_.get() + begin_, held);
    begin_ = 0;
    end_ = held;
    const ssize_t got = ReadRetrying(fd, data_.get() + end_, kSize - end_);
    if (got < 0) {
      // Settle may call lseek, which can overwrite errno.
      const int errnum = errno;
      Settle();
      errno = errnum;
      return -1;
    }
    end_ += static_cast<std::size_t>(got);
  }
  const std::size_t served = std::min(size, end_ - begin_);
  std::memcpy(buffer, data_.get() + begin_, served);
  begin_ += served;
  position_ += static_cast<std::int64_t>(served);
  return static_cast<ssize_t>(served);
}

void ReadAhead::Settle() {
  // The kernel offset stands at end_, past the held bytes. When nothing is held it already equals
  // position_.
  if (fd_ >= 0 && end_ > begin_) ::lseek(fd_, static_cast<off_t>(position_), SEEK_SET);
  fd_ = -1;
  begin_ = 0;
  end_ = 0;
}

}  // namespace quorvane::platform
