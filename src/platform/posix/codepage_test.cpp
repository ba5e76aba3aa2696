#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace quorvane::platform {
namespace {

TEST(CodePageTest, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    all.push_back(static_cast<char>(b));
  const std::u16string wide = AnsiToWide(all);
  ASSERT_EQ(wide.size(), 256u);
  EXPECT_EQ(WideToAnsi(wide), all);
}

TEST(CodePageTest, MapsWindows1252AndDefaultsTheRest) {
  EXPECT_EQ(AnsiToWide("\x80\xE9"), u"\u20AC\u00E9");
  EXPECT_EQ(WideToAnsi(u"DL\u00E9\u20AC"), "DL\xE9\x80");
  EXPECT_EQ(WideToAnsi(u"\u0416"), "?");
  EXPECT_EQ(WideToAnsi(u"a\U0001F600b"), "a?b");
  EXPECT_EQ(WideToAnsi(u"\xD800"), "?");
  EXPECT_EQ(WideToAnsi(u""), "");
}

}  // namespace
}  // namespace quorvane::platform
