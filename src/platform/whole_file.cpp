#include <algorithm>
#include <cstring>

#include "platform/input_file.h"

namespace quorvane::platform {

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string_view kind,
                   std::string& text, std::string& why, bool* missing) {
  InputFile file;
  std::string error;
  OpenFailure failure = OpenFailure::kOther;
  if (!file.Open(path, error, &failure)) {
    if (missing != nullptr) *missing = failure == OpenFailure::kMissing;
    why = "cannot read: " + error;
    return false;
  }
  if (file.IsDevice()) {
    why = "cannot read: a device, not a data file";
    return false;
  }
  // A file that says its size is read straight into room for exactly that;
  // the byte asked for past it finds the end. Whatever else comes, and a pipe's bytes, come in
  // steps.
  constexpr std::size_t kStep = 64 * 1024;
  const std::int64_t size = file.KnownSize();
  const bool sized = size >= 0 && static_cast<std::uint64_t>(size) < maxBytes;
  if (sized) text.reserve(static_cast<std::size_t>(size) + 1);
  for (;;) {
    const std::size_t used = text.size();
    const std::size_t wanted = sized && used <= static_cast<std::size_t>(size)
                                   ? static_cast<std::size_t>(size) + 1 - used
                                   : kStep;
    text.resize(used + wanted);
    const std::ptrdiff_t count = file.Read(text.data() + used, wanted, error);
    text.resize(used + static_cast<std::size_t>(std::max<std::ptrdiff_t>(count, 0)));
    if (count < 0) {
      why = "cannot read: " + error;
      return false;
    }
    if (text.size() > maxBytes) {
      why = "larger than " + std::to_string(maxBytes >> 20) + " MiB: not " + std::string(kind);
      return false;
    }
    if (count == 0) return true;
  }
}

bool ReadFirstLine(const std::string& path, std::size_t maxBytes, std::string& line) {
  InputFile file;
  std::string error;
  OpenFailure failure = OpenFailure::kOther;
  line.clear();
  if (!file.Open(path, error, &failure)) return failure == OpenFailure::kDirectory;
  char byte = 0;
  while (line.size() < maxBytes) {
    const std::ptrdiff_t count = file.Read(&byte, 1, error);
    if (count < 0) {
      line.clear();
      break;
    }
    if (count == 0 || byte == '\0') break;
    line.push_back(byte);
    if (byte == '\n') break;
  }
  return true;
}

}  // namespace quorvane::platform
