#include "update_command/clublog_key.h"

#include <cstdlib>
#include <fstream>

#include "platform/data_folder.h"
#include "platform/install_folder.h"

namespace quorvane {

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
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
  std::ifstream file(path, std::ios::binary);
  std::string line;
  if (!file || (!std::getline(file, line) && !file.eof())) {
    error = path + ": cannot read";
    return false;
  }
  key = Trimmed(line);
  return true;
}

}  // namespace quorvane
