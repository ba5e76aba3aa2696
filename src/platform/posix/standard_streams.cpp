#include "platform/standard_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/posix/descriptor_io.h"

namespace quorvane::platform {

namespace {

// The reader of the output has gone (`... | head`): end as coreutils do, by SIGPIPE's own
// default action, with no message and the status a shell reports as 141.
[[noreturn]] void EndOnClosedOutput() {
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipeOnly;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipeOnly, nullptr);
  raise(SIGPIPE);
  _exit(128 + SIGPIPE);  // only if the signal could not end the process
}

}  // namespace

void PrepareStandardStreams() {
  std::signal(SIGPIPE, SIG_IGN);
}

bool StandardInputIsTerminal() {
  return isatty(STDIN_FILENO) == 1;
}

bool StandardErrorIsTerminal() {
  return isatty(STDERR_FILENO) == 1;
}

// A file is always ready to be read: only a pipe, a terminal or a socket with nothing in it waits.
bool StandardInputMayWait() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) != 1;
}

std::ptrdiff_t ReadStandardInput(char* buffer, std::size_t size, std::string& error) {
  return ReadDescriptor(STDIN_FILENO, buffer, size, error);
}

bool WriteStandardStream(StandardStream stream, std::string_view bytes, std::string& error) {
  const int fd = stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO;
  if (WriteDescriptor(fd, bytes, error)) return true;
  if (stream == StandardStream::Output && errno == EPIPE) EndOnClosedOutput();
  return false;
}

}  // namespace quorvane::platform
