// A command's output gathered in memory and sent on in steps of a mebibyte: one write carries
// thousands of answers or records, whatever the stream behind it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/byte_stream.h"
#include "platform/standard_streams.h"

namespace quorvane::command_line {

class BufferedOutput {
 public:
  // Past this much, what is gathered is sent on even while more keeps coming.
  static constexpr std::size_t kStep = std::size_t{1} << 20;

  // Takes room for one step and a long piece past it once, so that the text never moves.
  explicit BufferedOutput(ByteSink& sink) : sink_(sink) { text_.reserve(kStep + kStep / 16); }

  // What is not yet sent; appended to.
  std::string& Text() { return text_; }
  bool Full() const { return text_.size() >= kStep; }

  // Sends everything gathered; false with the reason in error.
  bool Send(std::string& error) {
    if (text_.empty()) return true;
    if (!sink_.Write(text_, error)) return false;
    text_.clear();
    return true;
  }

 private:
  ByteSink& sink_;
  std::string text_;
};

// A command's standard output as a sink.
class StandardOutput final : public ByteSink {
 public:
  explicit StandardOutput(platform::CommandStreams& streams) : streams_(streams) {}
  bool Write(std::string_view bytes, std::string& error) override {
    return streams_.WriteOutput(bytes, error);
  }

 private:
  platform::CommandStreams& streams_;
};

}  // namespace quorvane::command_line
