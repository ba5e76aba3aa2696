// Files the command-line tools read from start to end, and files they replace. A replaced file
// is written whole or not at all: the bytes go to a temporary file of its own name in the
// destination's folder, which is synced and renamed over the destination only once everything
// has been written, so a failed or killed run never leaves a half-written file, nor the
// temporary one, behind. A destination that is a symbolic link has the file it points to
// replaced; one that is no regular file (a device, a folder) is refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane::platform {

class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // False with the system's description in error.
  bool Open(const std::string& path, std::string& error);
  // Up to size bytes: the count, 0 at the end, -1 on failure with a description in error.
  std::ptrdiff_t Read(char* buffer, std::size_t size, std::string& error);
  // Done with the file; on Windows a file still open cannot be replaced.
  void Close();

 private:
  int fd_ = -1;
};

class ReplacingFile {
 public:
  ReplacingFile() = default;
  // Without Commit, the temporary file is removed and the destination left as it was.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // An existing destination's permissions carry over to its replacement. False with a message
  // in error.
  bool Create(const std::string& path, std::string& error);
  bool Write(std::string_view bytes, std::string& error);
  bool Commit(std::string& error);

 private:
  void Discard();

  std::string path_;
  std::string temporaryPath_;
  int fd_ = -1;
};

}  // namespace quorvane::platform
