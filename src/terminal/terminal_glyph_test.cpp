#include "terminal/terminal_glyph.h"

#include <gtest/gtest.h>

namespace quorvane::platform {
namespace {

TEST(TerminalGlyphTest, TellsWhichCharactersTakeExactlyOneColumn) {
  const struct {
    char16_t unit;
    bool oneColumn;
  } cases[] = {
      {u'a', true},
      {u'\u00E9', true},
      {u'\u00AD', true},  // soft hyphen is drawn
      {u'\u03A9', true},
      {u'\u0416', true},
      {u'\u20AC', true},
      {u'\uFFFD', true},
      {u'\uE000', true},  // private use
      {u'\u001B', false},
      {u'\u007F', false},
      {u'\u0085', false},  // controls
      {u'\u0300', false},
      {u'\u036F', false},
      {u'\u20DD', false},  // combining, enclosing
      {u'\u200B', false},
      {u'\u202E', false},
      {u'\uFEFF', false},  // format, bidi override
      {u'\u1100', false},
      {u'\u1160', false},
      {u'\u3000', false},  // Hangul, wide space
      {u'\u4E00', false},
      {u'\uAC00', false},
      {u'\uFF21', false},  // CJK, fullwidth
      {u'\u231A', false},
      {u'\u0378', false},
      {u'\u2028', false},  // emoji, unassigned, LS
      {char16_t{0xD800}, false},
      {char16_t{0xDFFF}, false},
      {u'\uFFFF', false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DrawsAsItself(c.unit), c.oneColumn) << std::hex << static_cast<int>(c.unit);
  }
}

}  // namespace
}  // namespace quorvane::platform
