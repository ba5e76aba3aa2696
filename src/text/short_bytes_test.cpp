#include "text/short_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// Every length the word-wise ways read differently, and a difference at every place.
TEST(ShortBytesTest, CopiesAndComparesEveryByteOfEveryLength) {
  for (std::size_t size = 0; size <= 33; ++size) {
    std::string from;
    for (std::size_t i = 0; i < size; ++i)
      from.push_back(static_cast<char>('A' + i));
    std::string to(size + 2, '#');
    CopyBytes(from.data(), size, to.data() + 1);
    EXPECT_EQ(to, "#" + from + "#") << size;
    EXPECT_TRUE(SameBytes(from, to.substr(1, size))) << size;
    EXPECT_FALSE(SameBytes(from, from + "x")) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = from;
      other[at] = static_cast<char>(other[at] ^ 0x40);
      EXPECT_FALSE(SameBytes(from, other)) << size << " " << at;
    }
  }
}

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
