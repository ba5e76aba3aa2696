/*
 * Tests of ConsoleInput and FirstInputItem, run against a TestConsole whose input queue, screen
 * cells and sleeps the tests control directly. Rig ties one console, screen and input together,
 * with page 1 on the console's first buffer, so echo, wrapping and scrolling land where Row and
 * Cursor read them back. PushKey queues a press followed by its release, which is why the
 * PendingInput counts below include releases left for the next reader. WatchedConsole writes each
 * sleep and each look at the queue into a string, so a test can check the order of polling as well
 * as its result.
 */
#include "console/console_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/virtual/test_console.h"

namespace quorvane {
namespace {

using platform::Coord;
using platform::HostCall;
using platform::InputEventType;
using platform::InputRecord;
using platform::TestConsole;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Eq;

constexpr std::uint32_t kLeftAlt = platform::kLeftAltPressed;
// AltGr is pushed as Right Alt together with Left Ctrl; the tests below expect it to yield a typed
// character on a digit key but not on a letter key.
constexpr std::uint32_t kAltGr = platform::kRightAltPressed | platform::kLeftCtrlPressed;

// Scan codes of a US keyboard.
constexpr std::uint16_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C, kCtrl = 0x1D,
                        kLeftShift = 0x2A, kF1 = 0x3B, kLeft = 0x4B, kDelete = 0x53;

// Maps a character to its scan code through its key row, for example 'e', at index 2 of the second
// row, gives 0x10 + 2 = 0x12. A space gives 0x39, and any other character gives 0x0C.
std::uint16_t ScanOf(char c) {
  static const std::string rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const std::uint16_t firsts[] = {0x02, 0x10, 0x1E, 0x2C};
  for (int r = 0; r < 4; ++r) {
    const std::size_t at = rows[r].find(c);
    if (at != std::string::npos) return static_cast<std::uint16_t>(firsts[r] + at);
  }
  return c == ' ' ? 0x39 : 0x0C;
}

// Notes every sleep as 'S' and every look at the queue as 'L'. A look ends at the record it
// finds: none, or a key press; the key releases it skips on the way belong to the same look.
class WatchedConsole : public TestConsole {
 public:
  using TestConsole::TestConsole;
  bool PeekInput(platform::ConsoleHandle handle, InputRecord& record,
                 std::uint32_t& count) override {
    const bool peeked = TestConsole::PeekInput(handle, record, count);
    // A look that skips releases peeks again for each one; only the final peek, on an empty queue
    // or a press, is counted, so one key costs exactly one 'L'.
    if (count == 0 || record.keyDown) waits += 'L';
    return peeked;
  }
  void Sleep(std::uint32_t milliseconds) override {
    waits += 'S';
    TestConsole::Sleep(milliseconds);
  }
  std::string waits;
};

struct Rig {
  explicit Rig(Coord size = {6, 3})
      : console(Sized(size)), screen(console), input(console, screen) {
    screen.StartConsoleScreen(console.FirstBuffer(), console.FirstBuffer());
    input.StartConsoleInput(console.InputHandle());
    // A test that waits for keys it never pushed fails instead of hanging.
    console.SetSleepHook([this](std::uint32_t) {
      // Sleeps are counted across the whole test, so this limit covers every wait in it; pushing
      // Enter then ends the pending ReadInputLine so the test can report its failure.
      if (console.Sleeps().size() > 100000) {
        ADD_FAILURE() << "waited for input that never came";
        console.PushKey(kEnter, 13);
      }
    });
  }
  // Buffer and window get the same size, so every row of the buffer is a visible row of the
  // window.
  static TestConsole::Setup Sized(Coord size) {
    TestConsole::Setup setup;
    setup.bufferSize = size;
    setup.windowSize = size;
    return setup;
  }

  // Each code unit is narrowed to a char for ScanOf, so only ASCII text gets a meaningful scan
  // code.
  void Type(std::u16string_view text) {
    for (char16_t c : text)
      console.PushKey(ScanOf(static_cast<char>(c)), c);
  }
  std::u16string Row(int y) const { return console.RowText(console.FirstBuffer(), y); }
  Coord Cursor() const { return console.CursorPosition(console.FirstBuffer()); }

  WatchedConsole console;
  ConsoleScreen screen;
  ConsoleInput input;
};

TEST(ConsoleInputTest, TypedLineIsEchoedAndEndsAtTheStartOfTheNextRow) {
  Rig rig;
  rig.screen.SetCursorVisible(0);
  rig.screen.SetTextColor(10, 0);
  rig.Type(u"dl");
  rig.console.PushKey(kEnter, 13);
  rig.console.PushKey(ScanOf('x'), u'x');  // typed ahead of the next prompt
  EXPECT_EQ(rig.input.ReadInputLine(), u"dl");
  EXPECT_EQ(rig.Row(0), u"dl    ");
  // Foreground 10 on background 0 gives the attribute 0 * 16 + 10 = 0x0A.
  EXPECT_EQ(rig.console.CellAt(rig.console.FirstBuffer(), 1, 0).attributes, 0x0A);
  EXPECT_EQ(rig.Cursor(), (Coord{0, 1}));
  // The cursor showed only while the line was typed.
  EXPECT_FALSE(rig.console.CursorShape(rig.console.FirstBuffer()).visible);
  EXPECT_EQ(rig.console.PendingInput(), 3u);  // Enter's release and the x
  // Every look at the queue comes after a 1 ms sleep.
  EXPECT_THAT(rig.console.Sleeps(), Each(Eq(1u)));
  // The release of d is skipped inside the look that finds l, so it adds no 'L' of its own.
  EXPECT_EQ(rig.console.waits, "SLSLSL");  // d, l and Enter
}

// The work comes between the first sleep and the first look, once, and makes no call.
TEST(ConsoleInputTest, FirstWaitWorkRunsOnceAfterTheFirstSleep) {
  Rig rig;
  int runs = 0;
  rig.input.RunAtFirstWait([&] {
    ++runs;
    rig.console.waits += 'W';
  });
  rig.Type(u"a");
  rig.console.PushKey(kEnter, 13);
  rig.Type(u"b");
  rig.console.PushKey(kEnter, 13);
  EXPECT_EQ(rig.input.ReadInputLine(), u"a");
  EXPECT_EQ(rig.input.ReadInputLine(), u"b");
  EXPECT_EQ(runs, 1);
  // Two lines take four looks, one for each of a, Enter, b and Enter, while the work still runs
  // only once across both calls.
  EXPECT_EQ(rig.console.waits, "SWLSLSLSL");
}

TEST(ConsoleInputTest, BackspaceErasesTheLastCharacterAndCrossesRowStarts) {
  Rig rig;
  rig.console.PushKey(kBackspace, 8);  // on the empty line: nothing
  // On a 6-wide screen, g lands at (0,1). Its erase leaves the cursor there, the next crosses to
  // (5,0) and erases f, and Ctrl+H erases e.
  rig.Type(u"abcdefg");                // wraps after f
  rig.console.PushKey(kBackspace, 8);
  rig.console.PushKey(kBackspace, 8);
  rig.console.PushKey(ScanOf('h'), 8, platform::kLeftCtrlPressed);  // Ctrl+H
  rig.console.PushKey(kEnter, 13);
  EXPECT_EQ(rig.input.ReadInputLine(), u"abcd");
  EXPECT_EQ(rig.Row(0), u"abcd  ");
  EXPECT_EQ(rig.Row(1), u"      ");
  EXPECT_EQ(rig.Cursor(), (Coord{0, 1}));
}

TEST(ConsoleInputTest, BackspaceLeavesTheCursorOnTheErasedCell) {
  Rig rig;
  rig.Type(u"abc");
  rig.console.PushKey(kBackspace, 8);
  rig.console.SetSleepHook([&rig](std::uint32_t) {
    if (rig.console.PendingInput() == 0) {
      EXPECT_EQ(rig.Row(0), u"ab    ");
      EXPECT_EQ(rig.Cursor(), (Coord{2, 0}));
      rig.console.PushKey(ScanOf('m'), 13, platform::kLeftCtrlPressed);  // Ctrl+M
    }
  });
  EXPECT_EQ(rig.input.ReadInputLine(), u"ab");
}

// abcdef fills the bottom row and leaves the scroll pending. Backspace goes back to its last cell,
// x takes that cell, and Enter then scrolls twice: once for the pending wrap and once for the new
// line.
TEST(ConsoleInputTest, BackspaceAfterAFullBottomRowErasesItsLastCell) {
  Rig rig;
  rig.screen.MoveCursor(0, 2);
  rig.Type(u"abcdef");
  rig.console.PushKey(kBackspace, 8);
  rig.console.PushKey(ScanOf('x'), u'x');
  rig.console.PushKey(kEnter, 13);
  EXPECT_EQ(rig.input.ReadInputLine(), u"abcdex");
  // x took the erased cell; Enter then scrolled the full bottom row up with an empty row below.
  EXPECT_EQ(rig.Row(0), u"abcdex");
  EXPECT_EQ(rig.Row(1), u"      ");
  EXPECT_EQ(rig.Cursor(), (Coord{0, 2}));
}

TEST(ConsoleInputTest, KeysThatAreNotTypingChangeNeitherLineNorScreen) {
  Rig rig;
  struct Key {
    std::uint16_t scan;
    char16_t character;
    std::uint32_t state;
  };
  // Arrow keys, Home, End, Insert, Delete, page keys and F11/F12, followed by control characters,
  // lone modifier keys and Alt or AltGr letter keys.
  std::vector<Key> keys = {
      {0x48, 0, 0},
      {0x50, 0, 0},
      {kLeft, 0, 0},
      {0x4D, 0, 0},
      {0x47, 0, 0},
      {0x4F, 0, 0},
      {0x52, 0, 0},
      {kDelete, 0, 0},
      {0x49, 0, 0},
      {0x51, 0, 0},
      {0x57, 0, 0},
      {0x58, 0, 0},
      {kTab, 9, 0},
      {kEsc, 27, 0},
      {kEsc, 0, 0},
      {ScanOf('c'), 3, 0},
      {kEnter, 10, 0},
      {kCtrl, 0, 0},
      {kLeftShift, 0, 0},
      {ScanOf('d'), u'd', kLeftAlt},
      {ScanOf('q'), u'@', kAltGr},
      {ScanOf('m'), u'\u00B5', kAltGr},
  };
  // Scan codes 0x3B to 0x44 are F1 to F10.
  for (std::uint16_t f = kF1; f <= 0x44; ++f)
    keys.push_back({f, 0, 0});
  for (const Key& key : keys)
    rig.console.PushKey(key.scan, key.character, key.state);
  InputRecord mouse;
  mouse.eventType = InputEventType::Mouse;
  rig.console.PushInput(mouse);
  rig.console.PushKey(kEnter, 13);
  EXPECT_EQ(rig.input.ReadInputLine(), u"");
  EXPECT_EQ(rig.Row(0), u"      ");
  // All the pushed records, mouse included, were consumed along the way; only Enter's release is
  // left in the queue.
  EXPECT_EQ(rig.console.PendingInput(), 1u);  // only Enter's release is left
}

TEST(ConsoleInputTest, AltGrOnADigitAndCtrlBackspaceAreTyped) {
  Rig rig;
  rig.console.PushKey(ScanOf('2'), u'\u00B2', kAltGr);
  // Ctrl+Backspace delivers 127 rather than 8, so it is typed and echoed as a cell instead of
  // erasing.
  rig.console.PushKey(kBackspace, 127, platform::kLeftCtrlPressed);
  rig.console.PushKey(kEnter, 13);
  EXPECT_EQ(rig.input.ReadInputLine(), u"\u00B2\x7F");
  EXPECT_EQ(rig.Row(0), u"\u00B2\x7F    ");
}

// 10000 units on a 100-column screen fill rows 0 to 99 and leave the cursor at (0,100). Backspace
// goes back to (99,99), c is written there, and Enter moves the cursor to (0,101), which still
// fits in 120 rows without scrolling.
TEST(ConsoleInputTest, LineHoldsAtMost10000Units) {
  Rig rig({100, 120});
  rig.Type(std::u16string(10000, u'a'));
  rig.Type(u"b");  // dropped without echo
  rig.console.PushKey(kBackspace, 8);
  rig.Type(u"c");
  rig.console.PushKey(kEnter, 13);
  const std::u16string line = rig.input.ReadInputLine();
  EXPECT_EQ(line, std::u16string(9999, u'a') + u"c");
  EXPECT_EQ(rig.Row(99), std::u16string(99, u'a') + u"c");
  EXPECT_EQ(rig.Cursor(), (Coord{0, 101}));
}

// Once ab has been taken, the hook makes every peek fail. The tests expect the line to end empty
// rather than as ab, the cursor to move to the next row, and the wait to stop within about a
// second of virtual time.
TEST(ConsoleInputTest, LostInputEndsTheWaitsInsteadOfPollingForever) {
  Rig rig;
  rig.Type(u"ab");
  rig.console.SetSleepHook([&rig](std::uint32_t) {
    if (rig.console.PendingInput() == 0) rig.console.SetFailing(HostCall::PeekInput, true);
  });
  EXPECT_EQ(rig.input.ReadInputLine(), u"");
  EXPECT_EQ(rig.Cursor(), (Coord{0, 1}));
  EXPECT_LT(rig.console.VirtualMilliseconds(), 1100u);
  // WaitForKey, called after the input was lost, returns empty as well.
  EXPECT_EQ(rig.input.WaitForKey(), u"");
}

TEST(ConsoleInputTest, PeekKeyClassifiesAndLeavesTheKeyQueued) {
  const struct {
    std::uint16_t scan;
    char16_t character;
    std::uint32_t state;
    KeyPress key;
  } cases[] = {
      {ScanOf('d'), u'd', 0, {KeyKind::CharacterKey, u'd', 0}},
      {kEsc, 0, 0, {KeyKind::CharacterKey, 0, 0}},
      {kF1, 0, 0, {KeyKind::ExtendedKey, 0, 0x3B}},
      {0x14B, 0, platform::kEnhancedKey, {KeyKind::ExtendedKey, 0, 0x4B}},
      {ScanOf('z'), u'z', kLeftAlt, {KeyKind::ExtendedKey, 0, 0x2C}},
      {ScanOf('1'), u'1', kLeftAlt, {KeyKind::CharacterKey, u'1', 0}},
      {ScanOf('e'), u'\u20AC', kAltGr, {KeyKind::ExtendedKey, 0, 0x12}},
  };
  for (const auto& c : cases) {
    Rig rig;
    rig.console.PushKey(c.scan, c.character, c.state);
    EXPECT_EQ(rig.input.PeekKey(), c.key) << c.scan;
    // A count of 2 means both the press and its release are still queued after the peek.
    EXPECT_EQ(rig.console.PendingInput(), 2u);
  }
}

TEST(ConsoleInputTest, WaitForKeyTakesAKeyPressedBeforeTheCall) {
  const struct {
    std::uint16_t scan;
    char16_t character;
    std::u16string result;
  } cases[] = {
      {ScanOf('x'), u'x', u"x"},
      {kF1, 0, std::u16string{u'\0', u'\x3B'}},
      {kEsc, 0, std::u16string(1, u'\0')},
  };
  for (const auto& c : cases) {
    Rig rig;
    rig.console.PushKey(c.scan, c.character);
    EXPECT_EQ(rig.input.WaitForKey(), c.result);
    // A press already waiting in the queue is taken without a single sleep.
    EXPECT_TRUE(rig.console.Sleeps().empty());
    EXPECT_EQ(rig.console.PendingInput(), 1u);  // the release stays for whoever reads next
  }
}

TEST(ConsoleInputTest, WaitForKeyIgnoresShiftReleasesAndMouseAndPollsEvery20Ms) {
  Rig rig;
  rig.console.PushKey(kLeftShift, 0, platform::kShiftPressed);
  rig.console.SetSleepHook([&rig](std::uint32_t) {
    // F1 arrives during the third sleep, so the look after that sleep finds it and no fourth sleep
    // happens; the Shift press and its release were removed beforehand.
    if (rig.console.Sleeps().size() == 3) rig.console.PushKey(kF1, 0);
  });
  EXPECT_EQ(rig.input.WaitForKey(), (std::u16string{u'\0', u'\x3B'}));
  EXPECT_THAT(rig.console.Sleeps(), ElementsAre(20u, 20u, 20u));
}

// A character beyond the BMP: Windows' single-byte tables replace each half of its surrogate
// pair, the 1252 table used elsewhere replaces the character once.
#ifdef _WIN32
constexpr const char* kAstralItem = "a??";
#else
constexpr const char* kAstralItem = "a?";
#endif

// Cases for the first entry in a line: leading spaces are skipped, and an unquoted entry ends at a
// space or comma but keeps a tab. A quoted entry keeps its inner space and ends at the closing
// quote or at the end of the line. A leading comma or an empty pair of quotes gives an empty
// entry, and a character missing from the code page becomes '?'.
TEST(FirstInputItemTest, PicksTheEntryOutOfTheLine) {
  const struct {
    std::u16string line;
    Text item;
  } cases[] = {
      {u"  dl ,xyz", "dl"},
      {u",dl", ""},
      {u"   ", ""},
      {u"", ""},
      {u"\"W1 AW\"", "W1 AW"},
      {u"\"W1 AW\" ,x", "W1 AW"},
      {u"  \"dl", "dl"},
      {u"\"\"dl", ""},
      {u"dl1abc", "dl1abc"},
      {u"d\tl, x", "d\tl"},
      {u"\u00E9\u0416\u20AC", "\xE9?\x80"},
      {u"a\U0001F600", kAstralItem},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstInputItem(c.line), c.item);
  }
}

}  // namespace
}  // namespace quorvane
