#include "platform/data_folder.h"

#include <cstdlib>

namespace quorvane::platform {

std::string UserDataFolder(std::string_view program) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome != nullptr && dataHome[0] == '/')
    return std::string(dataHome) + "/" + std::string(program);
  if (home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.local/share/" + std::string(program);
  }
  return {};
}

}  // namespace quorvane::platform
