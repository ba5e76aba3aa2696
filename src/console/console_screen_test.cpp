#include "console/console_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/virtual/test_console.h"

namespace quorvane {
namespace {

using platform::Coord;
using platform::CursorInfo;
using platform::HostCall;
using platform::SmallRect;
using platform::TestConsole;
using ::testing::ElementsAre;

TestConsole::Setup Sized(Coord buffer, Coord window) {
  TestConsole::Setup setup;
  setup.bufferSize = buffer;
  setup.windowSize = window;
  setup.title = u"Banner";
  return setup;
}

// A screen started on a small in-memory console.
struct Rig {
  explicit Rig(Coord buffer = {6, 3}, Coord window = {0, 0})
      : console(Sized(buffer, window.x == 0 ? buffer : window)), screen(console) {
    screen.StartConsoleScreen(console.FirstBuffer(), console.FirstBuffer());
  }

  platform::ConsoleHandle Out() const { return console.FirstBuffer(); }
  std::vector<std::u16string> Rows() const {
    std::vector<std::u16string> rows;
    for (int y = 0; y < console.BufferSize(Out()).y; ++y)
      rows.push_back(console.RowText(Out(), y));
    return rows;
  }
  Coord Cursor() const { return console.CursorPosition(Out()); }
  // Logged calls that start with the given name.
  std::vector<std::string> Calls(std::string_view name) const {
    std::vector<std::string> found;
    for (const std::string& line : console.CallLog()) {
      if (line.starts_with(name)) found.push_back(line);
    }
    return found;
  }

  TestConsole console;
  ConsoleScreen screen;
};

TEST(ConsoleScreenTest, BottomRightCellLeavesTheScrollPending) {
  // What follows the write into the last cell decides how far the screen scrolls.
  struct Case {
    const char* name;
    void (*next)(ConsoleScreen&);
    std::vector<std::u16string> rows;
    Coord cursor;
  };
  const Case cases[] = {
      {"nothing", [](ConsoleScreen&) {}, {u"top   ", u"      ", u"abcdef"}, {0, 2}},
      {"empty text",
       [](ConsoleScreen& s) { s.WriteText(""); },
       {u"top   ", u"      ", u"abcdef"},
       {0, 2}},
      {"EndLine", [](ConsoleScreen& s) { s.EndLine(); }, {u"abcdef", u"      ", u"      "}, {0, 2}},
      {"WriteText",
       [](ConsoleScreen& s) { s.WriteText("g"); },
       {u"      ", u"abcdef", u"g     "},
       {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.screen.WriteText("top");
    rig.screen.MoveCursor(0, 2);
    rig.screen.WriteText("abcdef");
    EXPECT_TRUE(rig.screen.State().wrapPending);
    c.next(rig.screen);
    EXPECT_EQ(rig.Rows(), c.rows);
    EXPECT_EQ(rig.Cursor(), c.cursor);
  }
}

TEST(ConsoleScreenTest, RowFilledAboveTheBottomMovesOnWithoutScrolling) {
  Rig rig;
  rig.screen.WriteText("abcdef");
  EXPECT_EQ(rig.Cursor(), (Coord{0, 1}));
  EXPECT_FALSE(rig.screen.State().wrapPending);
  rig.screen.EndLine();
  EXPECT_EQ(rig.Cursor(), (Coord{0, 2}));
  EXPECT_THAT(rig.Rows(), ElementsAre(u"abcdef", u"      ", u"      "));
}

TEST(ConsoleScreenTest, ControlCharactersTakeOneCellEach) {
  Rig rig;
  rig.screen.WriteText("a\r\n\t\x07");
  EXPECT_EQ(rig.console.RowText(rig.Out(), 0), u"a\r\n\t\x07 ");
  EXPECT_EQ(rig.Cursor(), (Coord{5, 0}));
}

TEST(ConsoleScreenTest, LongTextScrollsJustBeforeEachFurtherRow) {
  Rig rig;
  rig.console.SetCallLogging(true);
  rig.screen.WriteText("abcdefghijklmnopqrstuvwxyz");
  EXPECT_THAT(rig.Rows(), ElementsAre(u"mnopqr", u"stuvwx", u"yz    "));
  EXPECT_EQ(rig.Cursor(), (Coord{2, 2}));
  std::vector<std::string> order;
  for (const std::string& line : rig.console.CallLog()) {
    if (line.starts_with("WriteOutput")) order.push_back("write");
    if (line.starts_with("ScrollScreenBuffer")) order.push_back("scroll");
    if (line.starts_with("SetCursorPosition")) order.push_back("cursor");
    if (line.starts_with("GetScreenBufferInfo")) order.push_back("info");
  }
  EXPECT_THAT(order, ElementsAre("info", "write", "write", "write", "scroll", "write", "scroll",
                                 "write", "cursor"));
  // Rows scroll up with a blank row in the current colours, and never by themselves.
  EXPECT_EQ(rig.Calls("ScrollScreenBuffer").front(),
            "ScrollScreenBuffer 1 (0,1)-(5,2) clip none to (0,0) fill 32/7");
}

TEST(ConsoleScreenTest, WideRowsAreWrittenInSegmentsOf255Cells) {
  Rig rig({600, 2});
  rig.console.SetCallLogging(true);
  rig.screen.WriteText(std::string(610, 'x'));
  EXPECT_THAT(rig.Calls("WriteOutput"),
              ElementsAre("WriteOutput 1 (0,0)-(254,0)", "WriteOutput 1 (255,0)-(509,0)",
                          "WriteOutput 1 (510,0)-(599,0)", "WriteOutput 1 (0,1)-(9,1)"));
  EXPECT_EQ(rig.Cursor(), (Coord{10, 1}));
}

TEST(ConsoleScreenTest, TextIsConvertedFromTheAnsiCodePage) {
  Rig rig;
  rig.screen.WriteText("\x80\xE9");
  EXPECT_EQ(rig.console.CellAt(rig.Out(), 0, 0).character, u'\u20AC');
  EXPECT_EQ(rig.console.CellAt(rig.Out(), 1, 0).character, u'\u00E9');
}

TEST(ConsoleScreenTest, NumbersAreFollowedByOneSpace) {
  Rig rig({12, 2});
  rig.screen.WriteNumber(0);
  rig.screen.WriteNumber(53);
  rig.screen.WriteNumber(-2);
  EXPECT_EQ(rig.console.RowText(rig.Out(), 0), u" 0  53 -2   ");
}

TEST(ConsoleScreenTest, ColoursOutOfRangeKeepTheCurrentOne) {
  Rig rig;
  rig.screen.SetTextColor(10, 1);
  rig.screen.SetTextColor(16, 0);
  EXPECT_EQ(rig.console.TextAttribute(rig.Out()), 0x0A);
  rig.screen.SetTextColor(-1, 3);
  EXPECT_EQ(rig.console.TextAttribute(rig.Out()), 0x3A);
  rig.screen.WriteText("a");
  rig.screen.SetTextColor(15, 99);
  rig.screen.WriteText("b");
  EXPECT_EQ(rig.console.CellAt(rig.Out(), 0, 0).attributes, 0x3A);
  EXPECT_EQ(rig.console.CellAt(rig.Out(), 1, 0).attributes, 0x3F);
}

TEST(ConsoleScreenTest, CursorSizeIsClampedAndMinusOneKeepsIt) {
  Rig rig;
  const struct {
    std::int32_t size;
    CursorInfo shape;
  } cases[] = {{5, {10, true}},  {150, {99, true}}, {0, {99, false}},
               {-1, {99, true}}, {1, {10, true}},   {42, {42, true}}};
  for (const auto& c : cases) {
    rig.screen.SetCursorVisible(c.size);
    EXPECT_EQ(rig.console.CursorShape(rig.Out()), c.shape) << c.size;
  }
}

TEST(ConsoleScreenTest, CursorShapeComesFromTheConsoleOrFallsBack) {
  // Read from the output handle; left as the console had it.
  {
    Rig rig;
    EXPECT_EQ(rig.screen.State().cursorSize, 25u);
  }
  // The output handle gives size 0: the standard output is asked.
  {
    Rig rig;
    const platform::ConsoleHandle other = rig.console.CreateScreenBuffer();
    rig.console.MutableBuffer(other)->cursorInfo = {50, false};
    rig.console.MutableBuffer(rig.Out())->cursorInfo.size = 0;
    rig.screen.StartConsoleScreen(rig.Out(), other);
    EXPECT_EQ(rig.screen.State().cursorSize, 50u);
    EXPECT_FALSE(rig.screen.State().cursorVisible);
  }
  // Neither can be read: size 10, shown, and applied.
  {
    Rig rig;
    rig.console.SetFailing(HostCall::GetCursorInfo, true);
    rig.screen.StartConsoleScreen(rig.Out(), rig.Out());
    EXPECT_EQ(rig.screen.State().cursorSize, 10u);
    EXPECT_EQ(rig.console.CursorShape(rig.Out()), (CursorInfo{10, true}));
  }
}

TEST(ConsoleScreenTest, ClearScreenBlanksInTheCurrentColoursAndHidesAShownCursorMeanwhile) {
  Rig rig;
  rig.screen.WriteText("abcdefghijklmnopqr");
  rig.screen.SetTextColor(14, 1);
  rig.console.SetCallLogging(true);
  rig.screen.ClearScreen();
  EXPECT_THAT(rig.Rows(), ElementsAre(u"      ", u"      ", u"      "));
  for (const auto& cell : rig.console.Cells(rig.Out()))
    EXPECT_EQ(cell.attributes, 0x1E);
  EXPECT_EQ(rig.Cursor(), (Coord{0, 0}));
  EXPECT_FALSE(rig.screen.State().wrapPending);
  EXPECT_THAT(rig.Calls("SetCursorInfo"),
              ElementsAre("SetCursorInfo 1 25 hidden", "SetCursorInfo 1 25 shown"));
  EXPECT_THAT(rig.Calls("Fill"), ElementsAre("FillOutputCharacter 1 32 18 (0,0)",
                                             "FillOutputAttribute 1 30 18 (0,0)"));

  // A hidden cursor stays hidden without a call.
  rig.screen.SetCursorVisible(0);
  rig.console.ClearCallLog();
  rig.screen.ClearScreen();
  EXPECT_TRUE(rig.Calls("SetCursorInfo").empty());
  EXPECT_FALSE(rig.screen.State().cursorRestorePending);
}

TEST(ConsoleScreenTest, TemporaryCursorShowsAndRestoresOnlyWhenNeeded) {
  Rig rig;
  rig.screen.SetCursorVisible(0);
  rig.screen.TemporarilyShowCursor();
  EXPECT_TRUE(rig.console.CursorShape(rig.Out()).visible);
  EXPECT_FALSE(rig.screen.State().cursorVisible);
  rig.screen.RestoreCursor();
  EXPECT_FALSE(rig.console.CursorShape(rig.Out()).visible);
  EXPECT_FALSE(rig.screen.State().cursorRestorePending);
}

TEST(ConsoleScreenTest, CursorBackStepsOverRowStarts) {
  const struct {
    Coord from;
    bool wrapPending;
    Coord to;
  } cases[] = {
      {{3, 1}, false, {2, 1}},
      {{0, 1}, false, {5, 0}},
      {{0, 0}, false, {5, 0}},
      {{0, 2}, true, {5, 2}},
  };
  for (const auto& c : cases) {
    Rig rig;
    if (c.wrapPending) {
      rig.screen.MoveCursor(0, 2);
      rig.screen.WriteText("abcdef");
    } else {
      rig.screen.MoveCursor(c.from.x, c.from.y);
    }
    ASSERT_EQ(rig.Cursor(), c.from);
    rig.screen.CursorBack();
    EXPECT_EQ(rig.Cursor(), c.to) << c.from.x << "," << c.from.y;
    EXPECT_FALSE(rig.screen.State().wrapPending);
  }
}

TEST(ConsoleScreenTest, MoveCursorKeepsTheCurrentValueForWhatIsOutOfRange) {
  Rig rig;
  rig.screen.MoveCursor(4, 1);
  rig.screen.MoveCursor(6, 2);
  EXPECT_EQ(rig.Cursor(), (Coord{4, 2}));
  rig.screen.MoveCursor(1, -1);
  EXPECT_EQ(rig.Cursor(), (Coord{1, 2}));
}

TEST(ConsoleScreenTest, PagesOutOfRangeAreIgnored) {
  Rig rig;
  rig.console.SetCallLogging(true);
  rig.screen.SelectOutputPage(0);
  rig.screen.ShowScreenPage(9);
  rig.screen.SelectOutputPage(-3);
  EXPECT_TRUE(rig.console.CallLog().empty());
  EXPECT_EQ(rig.screen.State().outputPage, 1);
  EXPECT_EQ(rig.screen.State().shownPage, 1);
}

TEST(ConsoleScreenTest, PagesAreCreatedOnFirstUseAtTheOutputPageSize) {
  Rig rig({8, 4}, {6, 3});
  rig.screen.SelectOutputPage(2);
  ASSERT_EQ(rig.console.BufferCount(), 2u);
  const platform::ConsoleHandle page2 = rig.screen.OutputHandle();
  EXPECT_EQ(rig.console.BufferSize(page2), (Coord{8, 4}));
  // Output goes to the page that is not shown, whose cursor is hidden.
  rig.screen.WriteText("two");
  EXPECT_EQ(rig.console.RowText(page2, 0), u"two     ");
  EXPECT_EQ(rig.console.RowText(rig.Out(), 0), u"        ");
  EXPECT_EQ(rig.console.CursorShape(page2), (CursorInfo{10, false}));

  rig.screen.ShowScreenPage(2);
  EXPECT_EQ(rig.console.ActiveBuffer(), page2);
  EXPECT_EQ(rig.console.CursorShape(page2), (CursorInfo{25, true}));

  // A page that cannot be created is not selected.
  rig.console.SetFailing(HostCall::CreateScreenBuffer, true);
  rig.screen.SelectOutputPage(3);
  EXPECT_EQ(rig.screen.State().outputPage, 2);
  EXPECT_FALSE(rig.screen.State().pages[2].has_value());
}

TEST(ConsoleScreenTest, SetScreenSizeGrowsSetsTheWindowThenShrinks) {
  Rig rig({120, 9001}, {120, 30});
  rig.screen.WriteText("old");
  const platform::PixelRect place = rig.console.WindowPixels();
  rig.console.SetCallLogging(true);
  ErrorNumber error = 0;
  EXPECT_TRUE(rig.screen.SetScreenSize(60, 25, &error));
  EXPECT_EQ(error, 0);
  EXPECT_THAT(rig.Calls("SetScreenBufferSize"),
              ElementsAre("SetScreenBufferSize 1 (120,9001)", "SetScreenBufferSize 1 (60,25)"));
  EXPECT_THAT(rig.Calls("SetWindowInfo"), ElementsAre("SetWindowInfo 1 absolute (0,0)-(59,24)"));
  EXPECT_THAT(
      rig.Calls("FillOutputCharacter"),
      ElementsAre("FillOutputCharacter 1 32 1080120 (0,0)", "FillOutputCharacter 1 32 1500 (0,0)"));
  // The window is looked up once, under the marked title, and put back where it was.
  EXPECT_THAT(rig.Calls("FindWindowByTitle"), ElementsAre("FindWindowByTitle \"Banner       \""));
  EXPECT_THAT(rig.console.Sleeps(), ElementsAre(200u));
  EXPECT_EQ(rig.console.Title(), u"Banner");
  const std::string back =
      "SetWindowPos " + std::to_string(place.left) + " " + std::to_string(place.top) + " " +
      std::to_string(place.right - place.left) + " " + std::to_string(place.bottom - place.top);
  EXPECT_THAT(rig.Calls("SetWindowPos"), ElementsAre(back, back));
  EXPECT_THAT(rig.Calls("LockWindowUpdate"),
              ElementsAre("LockWindowUpdate window", "LockWindowUpdate none",
                          "LockWindowUpdate window", "LockWindowUpdate none"));

  EXPECT_EQ(rig.console.BufferSize(rig.Out()), (Coord{60, 25}));
  EXPECT_EQ(rig.console.WindowRectangle(rig.Out()), (SmallRect{0, 0, 59, 24}));
  EXPECT_EQ(rig.console.RowText(rig.Out(), 0), std::u16string(60, u' '));
  EXPECT_EQ(rig.Cursor(), (Coord{0, 0}));
}

TEST(ConsoleScreenTest, WithoutAWindowSystemTheSizeIsSetWithNoWindowSearch) {
  Rig rig({80, 24});
  rig.console.SetWindowSystem(false);
  rig.console.SetCallLogging(true);
  ErrorNumber error = 0;
  EXPECT_TRUE(rig.screen.SetScreenSize(60, 25, &error));
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(rig.console.Sleeps().empty());
  for (const char* call : {"SetTitle", "FindWindowByTitle", "GetConsoleWindow", "GetWindowRect",
                           "LockWindowUpdate", "SetWindowPos"}) {
    EXPECT_THAT(rig.Calls(call), ElementsAre()) << call;
  }
  EXPECT_EQ(rig.console.BufferSize(rig.Out()), (Coord{60, 25}));
  EXPECT_EQ(rig.console.WindowRectangle(rig.Out()), (SmallRect{0, 0, 59, 24}));
}

TEST(ConsoleScreenTest, SetScreenSizeFailsWithErrorFiveAndPutsTheSizeBack) {
  // The window cannot be found: nothing is resized, and each of the two searches waits.
  {
    Rig rig({80, 30});
    rig.console.SetFailing(HostCall::FindWindowByTitle, true);
    rig.console.SetFailing(HostCall::GetConsoleWindow, true);
    rig.console.SetCallLogging(true);
    ErrorNumber error = 0;
    EXPECT_FALSE(rig.screen.SetScreenSize(60, 25, &error));
    EXPECT_EQ(error, 5);
    EXPECT_TRUE(rig.Calls("SetScreenBufferSize").empty());
    EXPECT_THAT(rig.console.Sleeps(), ElementsAre(200u, 200u));
    EXPECT_EQ(rig.console.Title(), u"Banner");
    EXPECT_EQ(rig.console.BufferSize(rig.Out()), (Coord{80, 30}));
  }
  // A buffer refuses to grow: the size asked for first is put back.
  {
    Rig rig({40, 20});
    rig.console.SetFailing(HostCall::SetScreenBufferSize, true);
    rig.console.SetCallLogging(true);
    ErrorNumber error = 0;
    EXPECT_FALSE(rig.screen.SetScreenSize(60, 25, &error));
    EXPECT_EQ(error, 5);
    EXPECT_THAT(rig.Calls("SetScreenBufferSize"),
                ElementsAre("SetScreenBufferSize 1 (60,25)", "SetScreenBufferSize 1 (40,20)"));
    EXPECT_EQ(rig.console.LockedWindow(), platform::kNoWindow);
  }
  // Sizes beyond what a console can hold.
  {
    Rig rig;
    ErrorNumber error = 0;
    EXPECT_FALSE(rig.screen.SetScreenSize(70000, 25, &error));
    EXPECT_EQ(error, 5);
    EXPECT_FALSE(rig.screen.SetScreenSize(40000, 25, nullptr));
    EXPECT_EQ(rig.console.BufferSize(rig.Out()), (Coord{6, 3}));
  }
}

TEST(ConsoleScreenTest, ResizingClearsEveryPageAndKeepsTheOutputPage) {
  Rig rig({10, 5});
  rig.screen.SelectOutputPage(3);
  rig.screen.WriteText("three");
  rig.screen.SelectOutputPage(1);
  rig.screen.WriteText("one");
  rig.screen.SetTextColor(2, 0);
  EXPECT_TRUE(rig.screen.SetScreenSize(12, 6, nullptr));
  const platform::ConsoleHandle page3 = *rig.screen.State().pages[2];
  EXPECT_EQ(rig.console.BufferSize(page3), (Coord{12, 6}));
  EXPECT_EQ(rig.console.RowText(page3, 0), std::u16string(12, u' '));
  EXPECT_EQ(rig.console.CellAt(page3, 0, 0).attributes, 2);
  EXPECT_EQ(rig.console.RowText(rig.Out(), 0), std::u16string(12, u' '));
  EXPECT_EQ(rig.screen.OutputHandle(), rig.Out());
}

TEST(ConsoleScreenTest, FoundWindowIsKeptAndALongTitleIsReadSafely) {
  Rig rig;
  rig.console.SetTitle(std::u16string(300, u't'));
  rig.console.SetFailing(HostCall::FindWindowByTitle, true);
  rig.console.SetFailing(HostCall::GetConsoleWindow, true);
  EXPECT_EQ(rig.screen.FindConsoleWindow(), platform::kNoWindow);
  EXPECT_EQ(rig.console.Title(), std::u16string(255, u't'));

  rig.console.SetFailing(HostCall::FindWindowByTitle, false);
  const platform::WindowHandle window = rig.screen.FindConsoleWindow();
  EXPECT_NE(window, platform::kNoWindow);
  EXPECT_EQ(rig.screen.FindConsoleWindow(), window);
  EXPECT_EQ(rig.console.Sleeps().size(), 2u);
}

TEST(ConsoleScreenTest, ConsoleOwnWindowIsAskedForOnlyWhenTheTitleFindsNothing) {
  // Found by the title: the system is not asked.
  {
    Rig rig;
    rig.console.SetCallLogging(true);
    EXPECT_NE(rig.screen.FindConsoleWindow(), platform::kNoWindow);
    EXPECT_TRUE(rig.Calls("GetConsoleWindow").empty());
  }
  // Not found by the title (a console drawn by a terminal): the title is still marked, waited
  // on and put back, then the console's own window is taken, kept, and resized.
  Rig rig({120, 9001}, {120, 30});
  rig.console.SetFailing(HostCall::FindWindowByTitle, true);
  rig.console.SetCallLogging(true);
  EXPECT_TRUE(rig.screen.SetScreenSize(60, 25, nullptr));
  EXPECT_THAT(rig.Calls("SetTitle"),
              ElementsAre("SetTitle \"Banner       \"", "SetTitle \"Banner\""));
  EXPECT_THAT(rig.console.Sleeps(), ElementsAre(200u));
  const std::vector<std::string> log = rig.console.CallLog();
  const auto found = std::find(log.begin(), log.end(), "FindWindowByTitle \"Banner       \"");
  ASSERT_NE(found, log.end());
  EXPECT_EQ(std::count(log.begin(), log.end(), "GetConsoleWindow"), 1);
  EXPECT_EQ(*std::next(found, 2), "GetConsoleWindow");  // after the title is put back
  EXPECT_EQ(rig.screen.FindConsoleWindow(), rig.console.ConsoleWindow());
  EXPECT_EQ(rig.console.BufferSize(rig.Out()), (Coord{60, 25}));
  EXPECT_EQ(rig.console.WindowRectangle(rig.Out()), (SmallRect{0, 0, 59, 24}));
}

TEST(ConsoleScreenTest, CaptionIsConvertedAndSetAlone) {
  Rig rig;
  rig.console.SetCallLogging(true);
  rig.screen.SetWindowCaption("Caf\xE9");
  EXPECT_EQ(rig.console.Title(), u"Caf\u00E9");
  EXPECT_EQ(rig.console.CallLog().size(), 1u);
}

TEST(ConsoleScreenTest, UnreadablePageWritesNothingAndDoesNotHang) {
  Rig rig;
  rig.console.SetFailing(HostCall::GetScreenBufferInfo, true);
  rig.screen.WriteText("abc");
  rig.screen.EndLine();
  rig.screen.CursorBack();
  EXPECT_EQ(rig.console.RowText(rig.Out(), 0), u"      ");
  ErrorNumber error = 0;
  EXPECT_FALSE(rig.screen.SetScreenSize(60, 25, &error));
  EXPECT_EQ(error, 5);
}

}  // namespace
}  // namespace quorvane
