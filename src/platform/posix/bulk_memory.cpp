#include "platform/bulk_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace quorvane::platform {

namespace {
bool heapInLargePages = false;
// The small pages before the first large one, kept. Volatile: a pointer that is only stored
// would let the compiler drop the allocation, and the data would land in small pages.
void* volatile heapHead = nullptr;
}  // namespace

bool HeapInLargePages() {
  return heapInLargePages;
}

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

// glibc's heap grows by brk in steps of at least M_TOP_PAD and keeps what is freed at its top:
// one step of 64 MiB made at once, marked for huge pages, holds every allocation of a data set
// (up to M_MMAP_THRESHOLD each; glibc would otherwise map each large one apart, a page at a
// time). Failures leave the heap as it was.
void HoldHeapInLargePages() {
  constexpr std::size_t kStep = std::size_t{64} << 20;
  constexpr std::uintptr_t kLargePage = kBulkSlack;
  if (mallopt(M_MMAP_THRESHOLD, 32 << 20) == 0 || mallopt(M_TOP_PAD, kStep) == 0 ||
      mallopt(M_TRIM_THRESHOLD, 2 * kStep) == 0)
    return;
  void* const grow = std::malloc(kLargePage);
  if (grow == nullptr) return;
  // Taking grow wrote the heap's next header just past it, inside the large page that holds
  // its end: a page of small ones is mapped there, and that large page can never be one. The
  // data starts after it.
  const auto at = reinterpret_cast<std::uintptr_t>(grow);
  const auto start = ((at + kLargePage - 1) & ~(kLargePage - 1)) + kLargePage;
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kLargePage - 1);
  std::free(grow);
#ifdef MADV_HUGEPAGE
  if (end <= start || madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE) != 0)
    return;
  heapInLargePages = true;
  // The heap up to the first large page can only be small pages: it is taken once, and kept,
  // so that the data lands in large pages. Only its first and last pages are ever written.
  heapHead = std::malloc(start - at - 32);
#endif
}

}  // namespace quorvane::platform
