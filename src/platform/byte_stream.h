// Streams of bytes with no meaning attached: what a reader of a log takes its input from and
// what a writer sends it to, whether a file, a standard stream or memory in a test.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Every byte or false, with a description in error.
  virtual bool Write(std::string_view bytes, std::string& error) = 0;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to size bytes: the count, 0 at the end, -1 on failure with a description in error.
  virtual std::ptrdiff_t Read(char* buffer, std::size_t size, std::string& error) = 0;
};

}  // namespace quorvane
