// Every file the program reads, other than the dialogue's data file (which the numbered files
// of fileio/ read with Windows' own error codes), is read through here: the command-line tools'
// data files, logs and headers. Failures come back as values with the system's description.
//
// Implementations: posix/input_file.cpp (open(2), fstat(2)), win32/input_file.cpp (the C
// runtime's _open, _fstat); whole_file.cpp, beside this header, reads a file whole through
// either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane::platform {

// Why a file did not open, where a caller acts on it.
enum class OpenFailure {
  kOther,
  kMissing,    // nothing is there
  kDirectory,  // a directory is there, and it is refused as one
};

class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // False with the system's description in error, and, when failure is given, why.
  bool Open(const std::string& path, std::string& error, OpenFailure* failure = nullptr);
  // Up to size bytes: the count, 0 at the end, -1 on failure with a description in error.
  std::ptrdiff_t Read(char* buffer, std::size_t size, std::string& error);
  // Done with the file; on Windows a file still open cannot be replaced.
  void Close();

  // Whether the open file is a character device (/dev/zero, a terminal, NUL), which may never
  // end.
  bool IsDevice() const { return device_; }
  // The size a regular file gives, -1 for one that gives none (a pipe, a device).
  std::int64_t KnownSize() const { return size_; }

 private:
  int fd_ = -1;
  bool device_ = false;
  std::int64_t size_ = -1;
};

// A data file read whole by the command-line tools (cty data, Club Log's data), with the same
// rules for every kind: read to its end rather than measured first, so that a pipe reads as
// well as a file; a device refused, since /dev/zero or a terminal would only fill the bound or
// wait; a directory said to be one; and a bound far above any real file of the kind.
//
// The file named by path (as the system takes file names), up to maxBytes; false with the
// reason in why ("cannot read: No such file or directory", "larger than 4 MiB: not cty data",
// with kind naming what the file should hold). missing, when given, tells whether the file is
// simply not there.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string_view kind,
                   std::string& text, std::string& why, bool* missing = nullptr);

// The first line of the file, its line end included, up to maxBytes (and up to a NUL byte);
// empty for an empty file, a directory, or a file that fails at its first read. False when
// nothing readable is there.
bool ReadFirstLine(const std::string& path, std::size_t maxBytes, std::string& line);

}  // namespace quorvane::platform
