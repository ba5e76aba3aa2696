// What sequential input reads of a regular file beyond the few bytes it asks for at a time (a
// data file 128 bytes at a time), so that the file costs a system call for every 64 KiB rather
// than one for every 128 bytes: a system call costs far more than copying the bytes.
//
// The bytes of one descriptor are held at a time, and that descriptor's own offset then stands
// past them: whatever else moves or reads it puts it back first (Settle), so that the offset
// is where the reader stands whenever anything but Read looks at it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace quorvane::platform {

class ReadAhead {
 public:
  // Requests up to this size are served from what is held; larger ones are better read whole.
  static constexpr std::size_t kLargestServed = 4 * 1024;

  bool Holds(int fd) const { return fd_ == fd; }
  // Reads as read(2) would from position, where the reader of fd stands: the bytes asked for,
  // fewer only at the end of the file; -1 with errno set when the file cannot be read (nothing
  // is held for fd then).
  ssize_t Read(int fd, std::int64_t position, void* buffer, std::size_t size);
  // Puts the offset of the descriptor held back where its reader stands, and lets the bytes go.
  void Settle();
  // The descriptor is closed (or a new one has its number): there is nothing to put back.
  void Forget(int fd) {
    if (fd_ == fd) fd_ = -1;
  }

 private:
  static constexpr std::size_t kSize = 64 * 1024;

  std::unique_ptr<char[]> data_;
  int fd_ = -1;
  std::int64_t position_ = 0;  // where the reader stands: the offset of data_[begin_]
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

}  // namespace quorvane::platform
