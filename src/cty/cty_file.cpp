#include "cty/cty_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "cty/call_characters.h"

namespace quorvane {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file, up to the limit; false with the reason. Read to its end rather than
// measured first, so that a pipe reads as well as a file.
bool ReadWhole(const std::string& path, std::string& text, std::string& why,
               bool* missing = nullptr) {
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
  }
  char chunk[64 * 1024];
  for (;;) {
    errno = 0;
    const std::size_t count = std::fread(chunk, 1, sizeof chunk, file.get());
    text.append(chunk, count);
    if (text.size() > kMaxCtyFileSize) {
      why = "larger than " + std::to_string(kMaxCtyFileSize >> 20) + " MiB: not cty data";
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

}  // namespace

bool ReadCtyFile(const std::string& path, CtyData& data, std::string& error) {
  std::string text;
  std::string why;
  if (!ReadWhole(path, text, why) || !ParseCty(std::move(text), data, why)) {
    error = path + ": " + why;
    return false;
  }
  return true;
}

bool FindCtyFile(const std::vector<std::string>& candidates, CtyData& data, std::string& found,
                 std::string& error) {
  std::string searched;
  for (const std::string& path : candidates) {
    std::string text;
    std::string why;
    bool missing = false;
    if (ReadWhole(path, text, why, &missing) && ParseCty(std::move(text), data, why)) {
      found = path;
      return true;
    }
    // A file named alone says itself why it cannot be read, missing or not.
    if (!missing || candidates.size() == 1) {
      if (!missing) found = path;
      error = path + ": " + why;
      return false;
    }
    searched += (searched.empty() ? "" : ", ") + path;
  }
  error = "no cty data: none of " + searched + " is there";
  return false;
}

std::string_view CtyVersion(const CtyData& data) {
  constexpr std::string_view kMarker = "VER";
  for (const CtyEntity& entity : data.entities) {
    for (const CtyPrefix& prefix : entity.prefixes) {
      const std::string_view text = prefix.text;
      if (prefix.exactCall && text.size() == kMarker.size() + 8 && text.starts_with(kMarker) &&
          AllDigits(text.substr(kMarker.size()))) {
        return text.substr(kMarker.size());
      }
    }
  }
  return {};
}

}  // namespace quorvane
