#include <windows.h>

#include "platform/process.h"

namespace quorvane::platform {

void ExitProcess(std::uint32_t exitCode) {
  ::ExitProcess(exitCode);
}

}  // namespace quorvane::platform
