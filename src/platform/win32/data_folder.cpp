#include "platform/data_folder.h"

namespace quorvane::platform {

std::string UserDataFolder(std::string_view) {
  return {};
}

}  // namespace quorvane::platform
