/*
 * Checks the in-memory console's Windows-style rules through TestConsole, which forwards each call
 * to MemoryConsole and adds the failure injection used further down. Each test builds a small
 * console and sets up cells either directly through MutableBuffer or with console calls. It then
 * checks rows with RowText and single cells with CellAt, and the expected strings are traces of
 * ScreenBuffer's clipping, scrolling, filling, cursor and resize rules.
 */
#include "platform/virtual/test_console.h"

#include <gtest/gtest.h>

namespace quorvane::platform {
namespace {

// Only the two sizes change; the other fields keep Setup's defaults, so cells start blank in
// attribute 0x07.
TestConsole::Setup Small(Coord buffer, Coord window) {
  TestConsole::Setup setup;
  setup.bufferSize = buffer;
  setup.windowSize = window;
  return setup;
}

// Fills every row with its own letter ('a' for row 0, ...) in attribute 7.
void Letter(TestConsole& console) {
  // Only characters are set, straight into the cell array, so every attribute keeps the 0x07 that
  // later checks compare against.
  auto* b = console.MutableBuffer(console.FirstBuffer());
  for (int y = 0; y < b->size.y; ++y) {
    for (int x = 0; x < b->size.x; ++x) {
      b->cells[static_cast<std::size_t>(y * b->size.x + x)].character =
          static_cast<char16_t>(u'a' + y);
    }
  }
}

TEST(MemoryConsoleTest, ScrollMovesTheRectangleAndFillsWhatItLeaves) {
  TestConsole console(Small({4, 4}, {4, 4}));
  const ConsoleHandle out = console.FirstBuffer();
  Letter(console);
  // Rows 1 to 3 move up one (dy -1): b, c and d land on rows 0 to 2, and row 3, which the moved
  // cells do not cover again, keeps the fill.
  EXPECT_TRUE(console.ScrollScreenBuffer(out, {0, 1, 3, 3}, nullptr, {0, 0}, {u'.', 0x1F}));
  EXPECT_EQ(console.RowText(out, 0), u"bbbb");
  EXPECT_EQ(console.RowText(out, 2), u"dddd");
  EXPECT_EQ(console.RowText(out, 3), u"....");
  EXPECT_EQ(console.CellAt(out, 0, 3).attributes, 0x1F);
  // Moved cells carry their own attribute, so only the freed row has the fill's 0x1F.
  EXPECT_EQ(console.CellAt(out, 0, 2).attributes, 0x07);
}

TEST(MemoryConsoleTest, ScrollKeepsCellsOutsideTheClipAndClipsTheSourceToTheBuffer) {
  TestConsole console(Small({4, 4}, {4, 4}));
  const ConsoleHandle out = console.FirstBuffer();
  Letter(console);
  // Source reaching past the bottom, clip excluding column 0 and row 3.
  const SmallRect clip{1, 0, 3, 2};
  // The source clips to rows 2 and 3 but keeps dy = -2 from its unclipped top. Only columns 1 to 3
  // of rows 0 to 2 change: row 2 gets dots there, c and d land on rows 0 and 1, and row 3 and
  // column 0 keep their letters.
  EXPECT_TRUE(console.ScrollScreenBuffer(out, {0, 2, 3, 9}, &clip, {0, 0}, {u'.', 7}));
  EXPECT_EQ(console.RowText(out, 0), u"accc");
  EXPECT_EQ(console.RowText(out, 1), u"bddd");
  EXPECT_EQ(console.RowText(out, 2), u"c...");
  EXPECT_EQ(console.RowText(out, 3), u"dddd");
  // Scrolling down by one: the top row is freed.
  Letter(console);
  // Rows 0 to 2 are filled first, then land one lower, so only row 0 keeps dots and row 3 gets the
  // old c row.
  EXPECT_TRUE(console.ScrollScreenBuffer(out, {0, 0, 3, 2}, nullptr, {0, 1}, {u'.', 7}));
  EXPECT_EQ(console.RowText(out, 0), u"....");
  EXPECT_EQ(console.RowText(out, 3), u"cccc");
  // A source whose right is left of its left is empty, so the call fails.
  EXPECT_FALSE(console.ScrollScreenBuffer(out, {2, 0, 1, 3}, nullptr, {0, 0}, {u'.', 7}));
}

TEST(MemoryConsoleTest, WriteClipsToTheBufferAndReportsWhatItWrote) {
  TestConsole console(Small({4, 2}, {4, 2}));
  const ConsoleHandle out = console.FirstBuffer();
  const CharCell cells[6] = {{u'1', 1}, {u'2', 2}, {u'3', 3}, {u'4', 4}, {u'5', 5}, {u'6', 6}};
  SmallRect region{2, 1, 7, 1};
  // The region asks for columns 2 to 7, but the buffer ends at column 3, so only 1 and 2 are
  // written and region shrinks to columns 2 and 3.
  EXPECT_TRUE(console.WriteOutput(out, cells, {6, 1}, {0, 0}, region));
  EXPECT_EQ(region, (SmallRect{2, 1, 3, 1}));
  EXPECT_EQ(console.RowText(out, 1), u"  12");
  EXPECT_EQ(console.CellAt(out, 3, 1), (CharCell{u'2', 2}));
  // From an origin inside the array, and a region that starts left of the buffer.
  region = {-1, 0, 2, 0};
  // From origin column 3 the source offers 4, 5 and 6 for columns -1 to 1; column -1 is cut off,
  // so 5 and 6 land at columns 0 and 1.
  EXPECT_TRUE(console.WriteOutput(out, cells, {6, 1}, {3, 0}, region));
  EXPECT_EQ(region, (SmallRect{0, 0, 1, 0}));
  EXPECT_EQ(console.RowText(out, 0), u"56  ");
  region = {0, 5, 3, 5};
  // Row 5 lies below the 2-row buffer: the call still succeeds, but region comes back empty.
  EXPECT_TRUE(console.WriteOutput(out, cells, {6, 1}, {0, 0}, region));
  EXPECT_LT(region.right, region.left);
}

TEST(MemoryConsoleTest, FillsRunRowAfterRowAndStopAtTheBufferEnd) {
  TestConsole console(Small({3, 3}, {3, 3}));
  const ConsoleHandle out = console.FirstBuffer();
  std::uint32_t written = 0;
  // Four cells from (2,0) run past the row end: one on row 0, then all of row 1.
  EXPECT_TRUE(console.FillOutputCharacter(out, 'x', 4, {2, 0}, written));
  EXPECT_EQ(written, 4u);
  EXPECT_EQ(console.RowText(out, 0), u"  x");
  EXPECT_EQ(console.RowText(out, 1), u"xxx");
  // From (1,2) only 2 of the 9 cells remain, so 100 asked become 2 written.
  EXPECT_TRUE(console.FillOutputAttribute(out, 0x2A, 100, {1, 2}, written));
  EXPECT_EQ(written, 2u);
  EXPECT_EQ(console.CellAt(out, 0, 2).attributes, 0x07);
  EXPECT_EQ(console.CellAt(out, 2, 2).attributes, 0x2A);
  // The narrow character is translated, not just widened: byte 0x80 must appear as U+20AC.
  EXPECT_TRUE(console.FillOutputCharacter(out, '\x80', 1, {0, 0}, written));
  EXPECT_EQ(console.CellAt(out, 0, 0).character, u'\u20AC');
  EXPECT_FALSE(console.FillOutputCharacter(out, 'x', 1, {0, 3}, written));
  EXPECT_EQ(written, 0u);
}

TEST(MemoryConsoleTest, CursorStaysInsideTheBufferAndTheWindowFollowsIt) {
  TestConsole console(Small({10, 50}, {10, 5}));
  const ConsoleHandle out = console.FirstBuffer();
  EXPECT_FALSE(console.SetCursorPosition(out, {10, 0}));
  EXPECT_FALSE(console.SetCursorPosition(out, {0, -1}));
  EXPECT_EQ(console.CursorPosition(out), (Coord{0, 0}));
  // The 5-row window starts at rows 0 to 4; it slides down 16 to rows 16 to 20, the least that
  // shows row 20.
  EXPECT_TRUE(console.SetCursorPosition(out, {9, 20}));
  EXPECT_EQ(console.WindowRectangle(out), (SmallRect{0, 16, 9, 20}));
  EXPECT_TRUE(console.SetCursorPosition(out, {0, 3}));
  EXPECT_EQ(console.WindowRectangle(out), (SmallRect{0, 3, 9, 7}));
  // A cursor size must lie in 1 to 100; 100 with a hidden cursor passes.
  EXPECT_FALSE(console.SetCursorInfo(out, {0, true}));
  EXPECT_FALSE(console.SetCursorInfo(out, {101, true}));
  EXPECT_TRUE(console.SetCursorInfo(out, {100, false}));
  EXPECT_EQ(console.CursorShape(out), (CursorInfo{100, false}));
}

TEST(MemoryConsoleTest, BufferNeverShrinksBelowItsWindowAndKeepsWhatFits) {
  TestConsole console(Small({120, 9001}, {120, 30}));
  const ConsoleHandle out = console.FirstBuffer();
  EXPECT_FALSE(console.SetScreenBufferSize(out, {60, 25}));
  EXPECT_FALSE(console.SetWindowInfo(out, true, {0, 0, 120, 24}));  // wider than the buffer
  EXPECT_TRUE(console.SetWindowInfo(out, true, {0, 0, 59, 24}));
  console.MutableBuffer(out)->cells[1].character = u'k';
  console.MutableBuffer(out)->cells[120 + 60].character = u'z';  // (60, 1): cut off
  // The window follows to columns 41 to 100 and rows 7976 to 8000, both outside the coming 60x25
  // buffer.
  EXPECT_TRUE(console.SetCursorPosition(out, {100, 8000}));
  EXPECT_TRUE(console.SetScreenBufferSize(out, {60, 25}));
  EXPECT_EQ(console.BufferSize(out), (Coord{60, 25}));
  EXPECT_EQ(console.Cells(out).size(), 60u * 25u);
  EXPECT_EQ(console.RowText(out, 0).substr(0, 3), u" k ");
  EXPECT_EQ(console.RowText(out, 1), std::u16string(60, u' '));
  // The resize clamps the cursor to (59,24) and slides the window back 41 columns and 7976 rows.
  EXPECT_EQ(console.CursorPosition(out), (Coord{59, 24}));
  EXPECT_EQ(console.WindowRectangle(out), (SmallRect{0, 0, 59, 24}));
  // Relative moves add to the current rectangle.
  EXPECT_FALSE(console.SetWindowInfo(out, false, {0, 1, 0, 1}));
  // Moving one row down would put the window's bottom at 25, past a 25-row buffer; with 30 rows it
  // fits.
  EXPECT_TRUE(console.SetScreenBufferSize(out, {60, 30}));
  EXPECT_TRUE(console.SetWindowInfo(out, false, {0, 1, 0, 1}));
  EXPECT_EQ(console.WindowRectangle(out), (SmallRect{0, 1, 59, 25}));
}

TEST(MemoryConsoleTest, NewBuffersTakeTheShownWindowSize) {
  TestConsole console(Small({120, 9001}, {120, 30}));
  const ConsoleHandle page = console.CreateScreenBuffer();
  ASSERT_NE(page, kInvalidHandle);
  // Sized like the shown 120x30 window, not the 120x9001 first buffer; creating it does not make
  // it active.
  EXPECT_EQ(console.BufferSize(page), (Coord{120, 30}));
  EXPECT_EQ(console.ActiveBuffer(), console.FirstBuffer());
  EXPECT_TRUE(console.SetActiveScreenBuffer(page));
  EXPECT_EQ(console.ActiveBuffer(), page);
  EXPECT_FALSE(console.SetActiveScreenBuffer(page + 1));
  console.SetFailing(HostCall::CreateScreenBuffer, true);
  EXPECT_EQ(console.CreateScreenBuffer(), kInvalidHandle);
}

TEST(MemoryConsoleTest, WindowIsFoundOnlyByItsExactTitle) {
  TestConsole console;
  console.SetTitle(u"Banner");
  EXPECT_EQ(console.FindWindowByTitle(u"Banner "), kNoWindow);
  const WindowHandle window = console.FindWindowByTitle(u"Banner");
  ASSERT_NE(window, kNoWindow);
  char16_t title[4];
  // GetTitle returns the full length, 6, while copying only capacity - 1 units and a terminator.
  EXPECT_EQ(console.GetTitle(title, 4), 6u);
  EXPECT_EQ(std::u16string(title), u"Ban");

  EXPECT_TRUE(console.LockWindowUpdate(window));
  EXPECT_FALSE(console.LockWindowUpdate(window));
  EXPECT_TRUE(console.LockWindowUpdate(kNoWindow));
  // Width and height add to x and y: right 5 + 100 = 105, bottom 6 + 50 = 56.
  EXPECT_TRUE(console.SetWindowPos(window, 5, 6, 100, 50));
  EXPECT_EQ(console.WindowPixels(), (PixelRect{5, 6, 105, 56}));

  console.SetFailing(HostCall::FindWindowByTitle, true);
  EXPECT_EQ(console.FindWindowByTitle(u"Banner"), kNoWindow);
}

TEST(MemoryConsoleTest, InputQueuePeeksWithoutRemoving) {
  TestConsole console;
  InputRecord record;
  // Starting at 9 shows that a peek on an empty queue resets count to 0 and still succeeds.
  std::uint32_t count = 9;
  EXPECT_TRUE(console.PeekInput(console.InputHandle(), record, count));
  EXPECT_EQ(count, 0u);
  // Queues two records, the press and then the release; peeking twice still sees the press.
  console.PushKey(0x20, u'd');
  EXPECT_TRUE(console.PeekInput(console.InputHandle(), record, count));
  EXPECT_TRUE(console.PeekInput(console.InputHandle(), record, count));
  EXPECT_EQ(count, 1u);
  EXPECT_TRUE(record.keyDown);
  EXPECT_EQ(record.character, u'd');
  EXPECT_TRUE(console.ReadInput(console.InputHandle(), record, count));
  EXPECT_TRUE(console.ReadInput(console.InputHandle(), record, count));
  EXPECT_FALSE(record.keyDown);
  EXPECT_EQ(console.PendingInput(), 0u);
  // A screen buffer handle is not the input handle, so the peek fails.
  EXPECT_FALSE(console.PeekInput(console.FirstBuffer(), record, count));
}

}  // namespace
}  // namespace quorvane::platform
