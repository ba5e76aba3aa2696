#include "terminal/terminal_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane::platform {
namespace {

constexpr char kFullRedraw[] = "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";

// A screen buffer as the console would hand it over.
struct Screen {
  Screen(int width, int height, std::uint16_t attributes = 0x07)
      : size{static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)},
        cells(static_cast<std::size_t>(width) * height, CharCell{u' ', attributes}) {
    window = {0, 0, static_cast<std::int16_t>(width - 1), static_cast<std::int16_t>(height - 1)};
    cursorInfo.visible = false;
  }
  CharCell& At(int x, int y) { return cells[static_cast<std::size_t>(y) * size.x + x]; }
  void Put(int x, int y, std::u16string_view text, std::uint16_t attributes = 0x07) {
    for (char16_t c : text)
      At(x++, y) = {c, attributes};
  }
  TerminalView View() const { return {cells.data(), size, window, cursor, cursorInfo, title}; }

  Coord size;
  std::vector<CharCell> cells;
  SmallRect window;
  Coord cursor{-1, -1};  // none to place unless a test puts one
  CursorInfo cursorInfo;
  std::u16string title;
};

std::string Render(TerminalRenderer& renderer, const Screen& screen) {
  std::string out;
  renderer.Render(screen.View(), out);
  return out;
}

TEST(TerminalRendererTest, FirstRenderClearsOnceAndDrawsEveryCell) {
  Screen screen(3, 2);
  screen.Put(0, 0, u"ab");
  screen.cursor = {1, 1};
  screen.cursorInfo = {25, true};
  TerminalRenderer renderer({3, 2});
  EXPECT_EQ(Render(renderer, screen),
            std::string(kFullRedraw) + "\x1b[0;37;40mab \r\n   \r \x1b[3 q\x1b[?25h");
  EXPECT_EQ(Render(renderer, screen), "");
}

// Every colour as both foreground and background, sent on a terminal whose colours are not
// known yet (console bits 1 blue, 2 green, 4 red, 8 bright).
TEST(TerminalRendererTest, MapsAllSixteenColours) {
  const struct {
    std::uint16_t attribute;
    const char* sgr;
  } cases[] = {
      {0xF0, "0;30;107"}, {0xE1, "0;34;103"}, {0xD2, "0;32;105"}, {0xC3, "0;36;101"},
      {0xB4, "0;31;106"}, {0xA5, "0;35;102"}, {0x96, "0;33;104"}, {0x87, "0;37;100"},
      {0x78, "0;90;47"},  {0x69, "0;94;43"},  {0x5A, "0;92;45"},  {0x4B, "0;96;41"},
      {0x3C, "0;91;46"},  {0x2D, "0;95;42"},  {0x1E, "0;93;44"},  {0x0F, "0;97;40"},
  };
  for (const auto& c : cases) {
    Screen screen(1, 1, c.attribute);
    TerminalRenderer renderer({1, 1});
    EXPECT_EQ(Render(renderer, screen), std::string(kFullRedraw) + "\x1b[" + c.sgr + "m ")
        << "attribute " << c.attribute;
  }
}

TEST(TerminalRendererTest, SendsOnlyTheColourPartThatChanged) {
  Screen screen(4, 1);
  TerminalRenderer renderer({4, 1});
  Render(renderer, screen);
  screen.Put(0, 0, u"a", 0x0A);  // foreground only
  screen.Put(1, 0, u"b", 0x1A);  // then background only
  screen.Put(2, 0, u"c", 0x2C);  // then both
  screen.Put(3, 0, u"d", 0x2C);  // then nothing
  EXPECT_EQ(Render(renderer, screen), "\r\x1b[92ma\x1b[44mb\x1b[91;42mcd");
}

TEST(TerminalRendererTest, SendsOnlyChangedCellsWithTheCheapestMoves) {
  Screen screen(10, 4);
  screen.Put(0, 0, u"hello");
  screen.Put(0, 1, u"world");
  TerminalRenderer renderer({10, 4});
  Render(renderer, screen);

  const struct {
    int x, y;
    char16_t text;
    const char* bytes;
  } cases[] = {
      // the cursor waits in the last column of the bottom row after the first render
      {2, 1, 'R', "\x1b[2;3HR"},
      {4, 1, 'D', "lD"},  // a short gap of plain text is cheaper written
                          // again
      {0, 1, 'W', "\rW"},
      {9, 3, '!', "\x1b[4;10H!"},
      {0, 2, 'x', "\x1b[3Hx"},
      {1, 3, 'y', "\x1b[By"},
      {5, 3, 'z', "   z"},
  };
  for (const auto& c : cases) {
    screen.Put(c.x, c.y, std::u16string(1, c.text));
    EXPECT_EQ(Render(renderer, screen), c.bytes) << c.x << "," << c.y;
  }
}

TEST(TerminalRendererTest, NoCellCanReachTheTerminalAsAControl) {
  Screen screen(14, 1);
  screen.Put(0, 0,
             std::u16string{u'A', u'\x1b', u'\a', u'\r', u'\n', u'\0', u'\x7f', u'\x9b', u'\x85',
                            u'\xd800', u'\xdc00', u'\x4e00', u'\x0301', u'\xff21'});
  TerminalRenderer renderer({14, 1});
  EXPECT_EQ(Render(renderer, screen),
            std::string(kFullRedraw) + "\x1b[0;37;40m" +
                "A"               // plain ASCII as itself
                "\xe2\x86\x90"    // ESC as the console's arrow picture
                "\xe2\x80\xa2"    // BEL
                "\xe2\x99\xaa"    // CR
                "\xe2\x97\x99"    // LF
                " "               // NUL shows blank, as on the console
                "\xe2\x8c\x82"    // DEL
                "\xef\xbf\xbd"    // C1 CSI
                "\xef\xbf\xbd"    // C1 NEL
                "\xef\xbf\xbd"    // lone high surrogate
                "\xef\xbf\xbd"    // lone low surrogate
                "\xef\xbf\xbd"    // a two-column ideograph
                "\xef\xbf\xbd"    // a combining accent (no column)
                "\xef\xbf\xbd");  // a fullwidth letter
}

TEST(TerminalRendererTest, DrawsWhatFitsOfTheWindowInTheTerminal) {
  Screen screen(4, 3);
  screen.Put(0, 0, u"abcd");
  screen.Put(0, 1, u"efgh");
  screen.Put(0, 2, u"ijkl");
  screen.window = {1, 1, 3, 2};
  screen.cursor = {3, 2};  // outside the part that fits: no cursor
  screen.cursorInfo.visible = true;
  TerminalRenderer renderer({2, 2});
  EXPECT_EQ(Render(renderer, screen), std::string(kFullRedraw) + "\x1b[0;37;40mfg\r\njk");
}

TEST(TerminalRendererTest, TitleIsSentWhenItChangesAndCannotEndItsSequenceEarly) {
  Screen screen(1, 1);
  TerminalRenderer renderer({1, 1});
  Render(renderer, screen);
  screen.title = std::u16string(u"Q\x1b]0;x\a\x9c\xd83d\xde00");
  EXPECT_EQ(Render(renderer, screen),
            "\x1b]2;Q\xe2\x86\x90]0;x\xe2\x80\xa2\xef\xbf\xbd\xf0\x9f\x98\x80\a");
  EXPECT_EQ(Render(renderer, screen), "");
}

TEST(TerminalRendererTest, CursorIsHiddenWhilePaintingAwayFromItAndShapedBySize) {
  Screen screen(4, 1);
  screen.cursorInfo = {100, true};
  screen.cursor = {0, 0};
  TerminalRenderer renderer({4, 1});
  Render(renderer, screen);
  EXPECT_TRUE(renderer.CursorShapeChanged());

  screen.Put(0, 0, u"a");  // typed where the cursor stands: no need to hide it
  screen.cursor = {1, 0};
  EXPECT_EQ(Render(renderer, screen), "a");
  screen.Put(3, 0, u"z");
  EXPECT_EQ(Render(renderer, screen), "\x1b[?25l  z\ra\x1b[?25h");
  screen.cursorInfo = {25, true};
  EXPECT_EQ(Render(renderer, screen), "\x1b[3 q");
  screen.cursorInfo.visible = false;
  EXPECT_EQ(Render(renderer, screen), "\x1b[?25l");
}

TEST(TerminalRendererTest, FeaturesTheTerminalLacksAreNotSent) {
  Screen screen(1, 1);
  screen.cursorInfo = {100, true};
  screen.cursor = {0, 0};
  screen.title = u"T";
  TerminalRenderer renderer({1, 1}, {.title = false, .cursorShape = false});
  EXPECT_EQ(Render(renderer, screen), std::string(kFullRedraw) + "\x1b[0;37;40m \r\x1b[?25h");
  EXPECT_FALSE(renderer.CursorShapeChanged());
}

// Taking over a terminal that shows a shell: only what the program writes is drawn, and its
// scrolling scrolls the terminal, so the shell's lines move up instead of being overwritten.
TEST(TerminalRendererTest, AdoptedTerminalKeepsWhatTheProgramDidNotWrite) {
  Screen screen(4, 3);
  screen.cursorInfo = {25, true};
  screen.cursor = {0, 2};
  TerminalRenderer renderer({4, 3});
  renderer.Adopt(screen.View(), true, {0, 2});
  EXPECT_EQ(Render(renderer, screen), "");

  screen.Put(0, 2, u"ab");
  renderer.NoteChanged(screen.window, {0, 2, 1, 2});
  screen.cursor = {2, 2};
  EXPECT_EQ(Render(renderer, screen), "\x1b[0;37;40mab");

  // the program scrolls once, then writes the next row
  screen.Put(0, 1, u"ab  ");
  screen.Put(0, 2, u"    ");
  renderer.NoteScrolled(1);
  screen.Put(0, 2, u"c");
  renderer.NoteChanged(screen.window, {0, 2, 0, 2});
  screen.cursor = {1, 2};
  EXPECT_EQ(Render(renderer, screen), "\x1b[?25l\r\nc   \rc\x1b[?25h");
}

TEST(TerminalRendererTest, ResizeClearsOnceAndRedraws) {
  Screen screen(2, 1);
  screen.Put(0, 0, u"ab");
  TerminalRenderer renderer({2, 1});
  Render(renderer, screen);
  renderer.Resize({3, 1});
  EXPECT_EQ(Render(renderer, screen), std::string("\x1b[0m\x1b[H\x1b[2J") + "\x1b[0;37;40mab");
}

TEST(TerminalRendererTest, LeavesTheCursorOnABlankLineBelowWhatWasShown) {
  // A 4 x 3 window of a 4 x 5 buffer, on a terminal of 6 x 4: rows 1 to 3 are shown, on the
  // terminal's rows 0 to 2. Leaving below them ends on the terminal's row 3.
  const struct {
    Coord cursor;
    const char* leave;
  } cases[] = {
      {{0, 2}, ""},            // at the start of a blank row: the shell goes on there
      {{0, 1}, "\r\n\n\r\n"},  // a row with text: from terminal row 0 to row 2, then on
      {{2, 3}, "\r\r\n"},      // not at a row's start: from terminal row 2
      {{0, 4}, "\r\r\n"},      // below the window, never seen: after the last drawn cell
  };
  for (const auto& c : cases) {
    Screen screen(4, 5);
    screen.window = {0, 1, 3, 3};
    screen.Put(0, 1, u"ab");
    screen.cursor = c.cursor;
    TerminalRenderer renderer({6, 4});
    Render(renderer, screen);
    std::string out;
    renderer.LeaveOnFreshLine(screen.View(), out);
    EXPECT_EQ(out, c.leave) << "cursor " << c.cursor.x << "," << c.cursor.y;
  }
}

}  // namespace
}  // namespace quorvane::platform
