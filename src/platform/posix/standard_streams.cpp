#include "platform/standard_streams.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace quorvane::platform {

void PrepareStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);
}

bool StandardInputIsTerminal() {
  return isatty(STDIN_FILENO) == 1;
}

bool StandardErrorIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

std::ptrdiff_t ReadStandardInput(char* buffer, std::size_t size, std::string& error) {
  for (;;) {
    const ssize_t count = read(STDIN_FILENO, buffer, size);
    if (count >= 0) return count;
    if (errno == EINTR) continue;
    error = std::strerror(errno);
    return -1;
  }
}

bool WriteStandardStream(StandardStream stream, std::string_view bytes, std::string& error) {
  const int fd = stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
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
