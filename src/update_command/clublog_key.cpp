#include "update_command/clublog_key.h"

#include <cstdlib>
#include <string_view>

#include "platform/data_folder.h"
#include "platform/input_file.h"
#include "platform/install_folder.h"

namespace quorvane {

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The file's first line, up to its LF or the file's end; false when the file cannot be opened
// or read.
bool ReadKeyLine(const std::string& path, std::string& line) {
  platform::InputFile file;
  std::string error;
  if (!file.Open(path, error)) return false;
  char buffer[256];
  for (;;) {
    const std::ptrdiff_t count = file.Read(buffer, sizeof buffer, error);
    if (count < 0) return false;
    const std::string_view read(buffer, static_cast<std::size_t>(count));
    const std::size_t end = read.find('\n');
    line.append(read.substr(0, end));
    if (count == 0 || end != std::string_view::npos) return true;
  }
}

}  // namespace

bool FindClublogKey(const std::string& configFolder, std::string& key, std::string& error) {
  key.clear();
  if (const char* value = std::getenv(kClublogKeyVariable); value != nullptr) {
    key = Trimmed(value);
    if (!key.empty()) return true;
  }
  if (configFolder.empty()) return true;
  const std::string path = configFolder + "/" + kClublogKeyFileName;
  if (!platform::PathExists(path)) return true;
  if (!platform::IsPrivateFile(path)) {
    error = path + " may be read by others: make it the owner's only (chmod 600)";
    return false;
  }
  std::string line;
  if (!ReadKeyLine(path, line)) {
    error = path + ": cannot read";
    return false;
  }
  key = Trimmed(line);
  return true;
}

}  // namespace quorvane
