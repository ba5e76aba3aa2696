// Reading and writing a file descriptor as the command-line tools do: a signal that cuts a call
// short is no failure, and a failure comes back as the system's description.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace quorvane::platform {

// Up to size bytes: the count, 0 at the end, -1 on failure with the description in error.
inline std::ptrdiff_t ReadDescriptor(int fd, char* buffer, std::size_t size, std::string& error) {
  for (;;) {
    const ssize_t count = read(fd, buffer, size);
    if (count >= 0) return count;
    if (errno == EINTR) continue;
    error = std::strerror(errno);
    return -1;
  }
}

// Every byte, retrying short writes; false on failure with the description in error.
inline bool WriteDescriptor(int fd, std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace quorvane::platform
