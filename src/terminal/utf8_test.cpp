#include "terminal/utf8.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace quorvane::platform {
namespace {

// Every code point of a text, read as the file paths and the terminal's titles read them.
std::vector<char32_t> CodePoints(std::u16string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size(); ++i)
    points.push_back(CodePointAt(text, i));
  return points;
}

TEST(Utf8Test, SurrogatePairsAreReadWholeAndLoneHalvesAsTheyAre) {
  const struct {
    std::u16string text;
    std::vector<char32_t> points;
  } cases[] = {
      {u"a\u20AC", {U'a', U'\u20AC'}},
      {u"\U0001F600x", {U'\U0001F600', U'x'}},
      {u"\U0010FFFF", {U'\U0010FFFF'}},
      // A high half at the end, before anything but a low half, and a low half on its own.
      {std::u16string(u"x") + u'\xD83D', {U'x', 0xD83D}},
      {std::u16string(1, u'\xD83D') + u"x", {0xD83D, U'x'}},
      {std::u16string(2, u'\xD83D'), {0xD83D, 0xD83D}},
      {std::u16string(1, u'\xDE00') + u'\xD83D', {0xDE00, 0xD83D}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(CodePoints(cases[i].text), cases[i].points) << "case " << i;
}

}  // namespace
}  // namespace quorvane::platform
