#include "text/printable_ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// Every byte value at every place of texts shorter and longer than a word, read from every
// start: the end found eight bytes at a time is the one found a byte at a time.
TEST(PrintableAsciiTest, EndsAtTheFirstByteOutsideItWhereverItStands) {
  for (std::size_t size = 0; size <= 19; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string text(size, 'A');
        text[at] = static_cast<char>(byte);
        const bool printable = byte >= 0x20 && byte < 0x7F;
        for (std::size_t from = 0; from <= size; ++from) {
          const std::size_t expected = printable || from > at ? size : at;
          ASSERT_EQ(PrintableAsciiEnd(text, from), expected)
              << "byte " << byte << " at " << at << " of " << size << " from " << from;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quorvane
