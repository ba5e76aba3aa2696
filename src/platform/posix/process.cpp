/*
 * Runs the restore steps and flushes every C stream, then ends at once with the exit code's low
 * byte.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/posix/restore_stack.h"
#include "platform/process.h"

namespace quorvane::platform {

void ExitProcess(std::uint32_t exitCode) {
  RunRestoreSteps();
  std::fflush(nullptr);
  std::_Exit(static_cast<int>(exitCode & 0xFF));
}

}  // namespace quorvane::platform
