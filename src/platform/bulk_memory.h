// Memory that a data file's tables are loaded into at once: megabytes, written from start to
// end in one pass. Taking such memory a page at a time costs a fault for every 4 KiB, more
// than the load's own work; where the system can, the memory is mapped in beforehand, in large
// pages. Only a hint: nothing changes but the time, and without it everything works the same.
//
// Implementations: posix/bulk_memory.cpp (Linux's large pages), win32/bulk_memory.cpp (none).
#pragma once

#include <cstddef>

namespace quorvane::platform {

// Below this, memory is taken as it comes.
inline constexpr std::size_t kBulkMinimum = std::size_t{64} << 10;
// What a container of at least this much reserves past the bytes it will hold, so that whole
// large pages fit inside its allocation; it is never written, so it costs address space only.
inline constexpr std::size_t kBulkSlack = std::size_t{2} << 20;

// For a program that loads a data file at its start and keeps it to its end (quorvane-lookup):
// the heap, where nearly all of the data's tables then lie side by side, is held in
// large pages, so that their memory is mapped in 2 MiB at a time rather than 4 KiB. A library
// leaves the memory of the program that loads it alone and never calls this.
void HoldHeapInLargePages();

// Whether the heap is held in large pages: bulk memory then needs no more.
bool HeapInLargePages();

// Maps in the memory at data, bytes long; from kBulkSlack bytes on, inside an allocation that
// runs at least kBulkSlack beyond it.
void ReadyBulkMemory(void* data, std::size_t bytes);

// Reserves room for count elements in a string or vector that is then filled at once.
template <typename Container>
void ReserveBulk(Container& container, std::size_t count) {
  using Element = typename Container::value_type;
  const std::size_t bytes = count * sizeof(Element);
  if (bytes < kBulkMinimum || HeapInLargePages()) {
    container.reserve(count);
    return;
  }
  const std::size_t slack = bytes < kBulkSlack ? 0 : kBulkSlack;
  container.reserve(count + (slack + sizeof(Element) - 1) / sizeof(Element));
  ReadyBulkMemory(container.data(), bytes);
}

}  // namespace quorvane::platform
