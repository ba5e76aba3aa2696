#include "platform/bulk_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace quorvane::platform {

// Linux's transparent huge pages of 2 MiB where the system allows them ("madvise" or
// "always"), then the whole range faulted in by one call rather than one fault a page. Both
// calls may fail (an older kernel, huge pages off): the memory is then taken page by page, as
// it would be without them.
void ReadyBulkMemory(void* data, std::size_t bytes) {
  if (data == nullptr || bytes < kBulkMinimum) return;
  constexpr std::uintptr_t kPage = 4096;
  constexpr std::uintptr_t kLargePage = kBulkSlack;
  const auto at = reinterpret_cast<std::uintptr_t>(data);
  std::uintptr_t end = (at + bytes + kPage - 1) & ~(kPage - 1);
  // Large pages from the first boundary in the allocation to past the last byte used (the
  // slack after the bytes holds that page), for memory that fills at least one: each is
  // cleared whole when it is mapped in.
  if (bytes >= kLargePage) {
    const std::uintptr_t largeStart = (at + kLargePage - 1) & ~(kLargePage - 1);
    end = (at + bytes + kLargePage - 1) & ~(kLargePage - 1);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(largeStart), end - largeStart, MADV_HUGEPAGE);
#endif
  }
#ifdef MADV_POPULATE_WRITE
  const std::uintptr_t start = at & ~(kPage - 1);
  madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#endif
}

}  // namespace quorvane::platform
