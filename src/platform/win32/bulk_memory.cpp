#include "platform/bulk_memory.h"

namespace quorvane::platform {

// Windows' large pages need a privilege that ordinary users lack: memory is taken as it comes.
void ReadyBulkMemory(void*, std::size_t) {}
void HoldHeapInLargePages() {}
bool HeapInLargePages() {
  return false;
}

}  // namespace quorvane::platform
