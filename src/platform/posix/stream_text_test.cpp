#include "platform/stream_text.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace quorvane::platform {
namespace {

TEST(StreamTextTest, Utf8ToUtf16) {
  const struct {
    std::string bytes;
    std::u16string units;
  } cases[] = {
      {"dl1abc", u"dl1abc"},
      {"\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},
      {"a\xF0\x9F\x98\x80", u"a\U0001F600"},
      // Bad bytes: a stray continuation, an overlong form, a surrogate, a cut sequence at the
      // end and in the middle (the byte that broke it starts afresh), beyond U+10FFFF.
      {"\x80x", u"\uFFFDx"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"a\xE2\x82", u"a\uFFFD"},
      {"\xE2\x82x", u"\uFFFDx"},
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(StreamTextToWide(cases[i].bytes), cases[i].units) << "case " << i;
  }
}

TEST(StreamTextTest, AnsiGoesOutAsUtf8) {
  std::string out = "entry\t";
  AppendAnsiAsStreamText(out, "Aland \xC5land \x80 \x81");
  EXPECT_EQ(out, "entry\tAland \xC3\x85land \xE2\x82\xAC \xC2\x81");
  out.clear();
  AppendAnsiAsStreamText(out, "Fed. Rep. of Germany (DA DB)");
  AppendAnsiAsStreamText(out, "Liechtenstein \x96 F\xFCrstentum");
  EXPECT_EQ(out, "Fed. Rep. of Germany (DA DB)Liechtenstein \xE2\x80\x93 F\xC3\xBCrstentum");
}

}  // namespace
}  // namespace quorvane::platform
