#include "fileio/whole_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace quorvane {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string_view kind,
                   std::string& text, std::string& why, bool* missing) {
  errno = 0;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    if (missing != nullptr) *missing = errno == ENOENT || errno == ENOTDIR;
    why = std::string("cannot read: ") + std::strerror(errno);
    return false;
  }
  // A pipe is read to its end like a file; a device is refused, since /dev/zero or a terminal
  // would only fill the bound or wait. A directory says so rather than fail at its first read.
  struct stat info;
  if (fstat(fileno(file.get()), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      why = std::string("cannot read: ") + std::strerror(EISDIR);
      return false;
    }
    if (S_ISCHR(info.st_mode)) {
      why = "cannot read: a device, not a data file";
      return false;
    }
    // A file says its size: room for exactly that, rather than for twice the half it outgrew.
    if (S_ISREG(info.st_mode) && info.st_size >= 0 &&
        static_cast<std::uint64_t>(info.st_size) <= maxBytes) {
      text.reserve(static_cast<std::size_t>(info.st_size) + 1);
    }
  }
  char chunk[64 * 1024];
  for (;;) {
    errno = 0;
    const std::size_t count = std::fread(chunk, 1, sizeof chunk, file.get());
    text.append(chunk, count);
    if (text.size() > maxBytes) {
      why = "larger than " + std::to_string(maxBytes >> 20) + " MiB: not " + std::string(kind);
      return false;
    }
    if (count == sizeof chunk) continue;
    if (std::ferror(file.get())) {
      // A directory opens as a file and fails at the first read (EISDIR).
      why = std::string("cannot read: ") + std::strerror(errno != 0 ? errno : EIO);
      return false;
    }
    return true;
  }
}

}  // namespace quorvane
