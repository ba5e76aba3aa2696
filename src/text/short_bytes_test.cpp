#include "text/short_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// Each of the bytes looked for at every place of every length, among bytes next to them in
// value (a borrow between bytes must not make one of them seem found).
TEST(ShortBytesTest, FindsAnyOfTheBytesAnywhere) {
  for (std::size_t size = 0; size <= 33; ++size) {
    const std::string plain(size, '.');  // 0x2E, between ',' and '/'
    EXPECT_FALSE(HoldsAnyByte(plain, '/', ',', '"')) << size;
    for (std::size_t at = 0; at < size; ++at) {
      for (const char near : {'-', '0', '!', '#', '\x01', '\xAF'}) {
        std::string text = plain;
        text[at] = near;
        EXPECT_FALSE(HoldsAnyByte(text, '/', ',', '"')) << size << " " << at << " " << near;
      }
      for (const char wanted : {'/', ',', '"'}) {
        std::string text = plain;
        text[at] = wanted;
        EXPECT_TRUE(HoldsAnyByte(text, '/', ',', '"')) << size << " " << at << " " << wanted;
      }
    }
  }
}

}  // namespace
}  // namespace quorvane
