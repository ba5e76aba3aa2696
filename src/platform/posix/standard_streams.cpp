#include "platform/standard_streams.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/posix/descriptor_io.h"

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
  return ReadDescriptor(STDIN_FILENO, buffer, size, error);
}

bool WriteStandardStream(StandardStream stream, std::string_view bytes, std::string& error) {
  const int fd = stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
  return WriteDescriptor(fd, bytes, error);
}

}  // namespace quorvane::platform
