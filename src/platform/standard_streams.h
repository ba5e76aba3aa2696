// The process's standard input, output and error as plain byte streams, for the command-line
// front end. Nothing here touches the console host: a terminal on standard input is only
// noticed, so that answers can be written as soon as each line has been read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane::platform {

enum class StandardStream { Output, Error };

// No translation of line ends (Windows). A standard output whose reader has gone ends the
// process quietly at the failed write, as coreutils do (POSIX: SIGPIPE's default action,
// status 141; Windows: exit code 141); standard error's failures come back to the caller. An
// output pipe is given room for long runs of answers where the system allows it.
void PrepareStandardStreams();

bool StandardInputIsTerminal();
bool StandardErrorIsTerminal();
// Whether the next read of standard input may wait for its writer: not for a file, whose bytes
// are all there, nor for a pipe that holds bytes already.
bool StandardInputMayWait();

// Up to size bytes into buffer: the count read, 0 at the end of the input, -1 on failure with
// the system's description in error.
std::ptrdiff_t ReadStandardInput(char* buffer, std::size_t size, std::string& error);

// Writes every byte, retrying short writes; false on failure with the system's description in
// error.
bool WriteStandardStream(StandardStream stream, std::string_view bytes, std::string& error);

// A command's standard streams as one object, so that its tests put memory in their place.
class CommandStreams {
 public:
  virtual ~CommandStreams() = default;
  // Up to size bytes: the count, 0 at the end, -1 on failure with a description in error.
  virtual std::ptrdiff_t ReadInput(char* buffer, std::size_t size, std::string& error) = 0;
  // Every byte or false, with a description in error.
  virtual bool WriteOutput(std::string_view bytes, std::string& error) = 0;
  // Failures here have nowhere left to be told.
  virtual void WriteError(std::string_view bytes) = 0;
  virtual bool InputIsTerminal() = 0;
  virtual bool ErrorIsTerminal() = 0;
  virtual bool InputMayWait() = 0;
};

// The process's own.
class SystemStreams final : public CommandStreams {
 public:
  std::ptrdiff_t ReadInput(char* buffer, std::size_t size, std::string& error) override {
    return ReadStandardInput(buffer, size, error);
  }
  bool WriteOutput(std::string_view bytes, std::string& error) override {
    return WriteStandardStream(StandardStream::Output, bytes, error);
  }
  void WriteError(std::string_view bytes) override {
    std::string ignored;
    WriteStandardStream(StandardStream::Error, bytes, ignored);
  }
  bool InputIsTerminal() override { return StandardInputIsTerminal(); }
  bool ErrorIsTerminal() override { return StandardErrorIsTerminal(); }
  bool InputMayWait() override { return StandardInputMayWait(); }
};

}  // namespace quorvane::platform
