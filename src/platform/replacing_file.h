// Files the command-line tools replace (they read through platform/input_file.h). A replaced file
// is written whole or not at all: the bytes go to a temporary file of its own name in the
// destination's folder, which is synced and renamed over the destination only once everything
// has been written, so a failed run never leaves a half-written file, nor the temporary one,
// behind; on POSIX, TERM, INT and HUP remove the temporary file before they end the process
// (where the program has not taken those signals itself), on Windows the console's Ctrl+C,
// Ctrl+Break, close, log-off and shut-down. A destination that is a symbolic link has the file
// it points to replaced; a device (/dev/null, NUL) is written to as it is, having nothing to
// replace; anything else that is no regular file (a folder, a pipe) is refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane::platform {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  // Without Commit, the temporary file is removed and the destination left as it was.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // An existing destination's permissions carry over to its replacement, and on POSIX its
  // owner and group where the process may set them. False with a message in error.
  bool Create(const std::string& path, std::string& error);
  bool Write(std::string_view bytes, std::string& error);
  bool Commit(std::string& error);

 private:
  void Discard();

  std::string path_;
  std::string temporaryPath_;
  int fd_ = -1;
  int slot_ = -1;  // POSIX: where the signal handler finds the temporary file's name
};

}  // namespace quorvane::platform
