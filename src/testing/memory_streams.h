// Memory in place of a command's standard streams, for its tests. Input comes in reads of
// at most chunkSize bytes; events logs every read and write in order, so a test can see when
// answers went out.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/standard_streams.h"
#include "platform/stream_text.h"

namespace quorvane {

class MemoryStreams : public platform::CommandStreams {
 public:
  MemoryStreams() = default;
  explicit MemoryStreams(std::string given) : input(std::move(given)) {}

  std::ptrdiff_t ReadInput(char* buffer, std::size_t size, std::string& error) override {
    events.push_back("read");
    if (position == input.size() && readError) {
      error = "Input/output error";
      return -1;
    }
    const std::size_t count = std::min({size, chunkSize, input.size() - position});
    input.copy(buffer, count, position);
    position += count;
    return static_cast<std::ptrdiff_t>(count);
  }
  bool WriteOutput(std::string_view bytes, std::string& error) override {
    if (outputFailure) {
      error = "No space left on device";
      return false;
    }
    events.push_back("write:" + std::string(bytes));
    output.append(bytes);
    return true;
  }
  void WriteError(std::string_view bytes) override { errors.append(bytes); }
  bool InputIsTerminal() override { return terminal; }
  bool ErrorIsTerminal() override { return false; }
  bool InputMayWait() override { return inputMayWait; }

  std::string input;
  std::size_t position = 0;
  std::size_t chunkSize = 1 << 20;
  bool readError = false;
  bool terminal = false;
  bool inputMayWait = true;  // false: a file, all there
  bool outputFailure = false;
  std::vector<std::string> events;
  std::string output;
  std::string errors;
};

// The lines as a command writes them on its standard output, each with the stream's line end.
inline std::string StreamLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + std::string(platform::kStreamLineEnd);
  return text;
}

}  // namespace quorvane
