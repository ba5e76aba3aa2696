#include "platform/bulk_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane::platform {
namespace {

// Memory made ready beforehand is memory like any other: room for the count, and what is
// written stays, whether the allocation is small, large, or the heap is held in large pages.
TEST(BulkMemoryTest, ReservedRoomHoldsWhatIsWritten) {
  for (const bool heapInLargePages : {false, true}) {
    if (heapInLargePages) HoldHeapInLargePages();
    for (const std::size_t count : {std::size_t{10}, std::size_t{1} << 20, std::size_t{3} << 20}) {
      std::vector<std::uint32_t> numbers;
      ReserveBulk(numbers, count);
      ASSERT_GE(numbers.capacity(), count);
      const std::uint32_t* const room = numbers.data();
      for (std::size_t i = 0; i < count; ++i)
        numbers.push_back(static_cast<std::uint32_t>(i * 2654435761u));
      EXPECT_EQ(numbers.data(), room) << "filling the room moved it";
      for (std::size_t i = 0; i < count; i += 4093)
        ASSERT_EQ(numbers[i], static_cast<std::uint32_t>(i * 2654435761u));
      std::string text;
      ReserveBulk(text, count);
      text.assign(count, 'x');
      EXPECT_EQ(text.find_first_not_of('x'), std::string::npos);
    }
  }
  ReadyBulkMemory(nullptr, std::size_t{8} << 20);  // nothing to ready: no effect
}

}  // namespace
}  // namespace quorvane::platform
