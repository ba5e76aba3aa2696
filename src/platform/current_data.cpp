#include <fstream>
#include <string>

#include "platform/data_folder.h"

namespace quorvane::platform {

bool IsDataSubfolderName(std::string_view name) {
  constexpr std::string_view kStem = "data.";
  if (name.size() <= kStem.size() || name.size() > kStem.size() + 9 || !name.starts_with(kStem)) {
    return false;
  }
  for (const char c : name.substr(kStem.size())) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string CurrentDataFolder(const std::string& folder) {
  if (folder.empty()) return folder;
  std::ifstream pointer(folder + "/" + std::string(kDataPointerName), std::ios::binary);
  std::string name;
  if (!pointer || !std::getline(pointer, name)) return folder;
  if (!name.empty() && name.back() == '\r') name.pop_back();
  if (!IsDataSubfolderName(name)) return folder;
  const std::string current = folder + "/" + name;
  return PathExists(current) ? current : folder;
}

}  // namespace quorvane::platform
