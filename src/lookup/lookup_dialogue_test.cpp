#include "lookup/lookup_dialogue.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/virtual/test_console.h"
#include "testing/temp_directory.h"

namespace quorvane {
namespace {

using platform::TestConsole;

constexpr char kFixture[] =
    "Prefix\tEntity\tDXCC\tCont\tCQ\tITU\tUTC\tPrefixes\r\n"
    "DL\tGermany\t230\tEU\t14\t28\t-1.0\tDL DA DB\r\n"
    "K\t\"United States\"\t291\tNA\t5\t8\t5.0\tK W N AA\r\n";

// Runs the dialogue in a folder of its own on an in-memory console, with the keys typed ahead.
class DialogueTest : public ::testing::Test {
 protected:
  void WriteData(const std::string& content) { folder_.Write("Prefix.txt", content); }

  void Type(std::u16string_view text) {
    for (char16_t c : text)
      console_.PushKey(c == u'\r' ? 0x1C : 0x1E, c);
  }

  std::uint32_t Run() {
    ConsoleScreen screen(console_);
    screen.StartConsoleScreen(console_.FirstBuffer(), console_.FirstBuffer());
    ConsoleInput input(console_, screen);
    input.StartConsoleInput(console_.InputHandle());
    return RunLookupDialogue(screen, input);
  }

  std::u16string Row(int y) {
    std::u16string row = console_.RowText(console_.FirstBuffer(), y);
    return row.substr(0, row.find_last_not_of(u' ') + 1);
  }
  std::uint16_t Attribute(int x, int y) {
    return console_.CellAt(console_.FirstBuffer(), x, y).attributes;
  }

  TempDirectory folder_;
  ScopedCurrentDirectory inFolder_{folder_.Path()};
  TestConsole console_;
};

TEST_F(DialogueTest, SetsTheConsoleUpSearchesAndEndsOnAnEmptyEntry) {
  WriteData(kFixture);
  Type(u"dl1abc\r\r");
  EXPECT_EQ(Run(), 0u);

  EXPECT_EQ(console_.Title(), u"Quorvane By Dorvel Pemberk QX0ZZQ v20201216");
  EXPECT_EQ(console_.BufferSize(console_.FirstBuffer()), (platform::Coord{60, 25}));
  EXPECT_EQ(Row(0), u"Germany (DL DA DB)");
  EXPECT_EQ(Attribute(0, 0), 0x0F);
  EXPECT_EQ(Row(1), u"Enter prefix:");
  EXPECT_EQ(Attribute(0, 1), 0x0A);
  EXPECT_EQ(Row(2), u"");
  EXPECT_EQ(console_.CursorPosition(console_.FirstBuffer()), (platform::Coord{0, 2}));
  EXPECT_FALSE(console_.CursorShape(console_.FirstBuffer()).visible);
  EXPECT_EQ(console_.TextAttribute(console_.FirstBuffer()), 0x0F);
}

TEST_F(DialogueTest, EntriesAreTheirFirstItemUpperCased) {
  WriteData(kFixture);
  struct Case {
    std::u16string typed;
    std::u16string firstRow;
  } cases[] = {
      {u"  dl , xyz", u"Germany (DL DA DB)"},
      {u"\"k w", u"United States (K W N AA)"},  // 'K W' is found at 'K'
      {u"w1aw", u"United States (K W N AA)"},
      {u"QQ", u"Q Prefix not found."},
  };
  for (const Case& c : cases) {
    console_ = TestConsole();
    Type(c.typed + u"\r\r");
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(Row(0), c.firstRow) << std::string(c.typed.begin(), c.typed.end());
    EXPECT_EQ(Row(1), u"Enter prefix:");
  }
}

TEST_F(DialogueTest, BlankEntriesEndTheProgramWithoutASearch) {
  WriteData(kFixture);
  for (std::u16string typed : {u"   ", u",dl", u"\"\"", u""}) {
    console_ = TestConsole();
    Type(typed + u"\rdl\r\r");
    EXPECT_EQ(Run(), 0u);
    const std::u16string line = u"Enter prefix: " + typed;
    EXPECT_EQ(Row(0), line.substr(0, line.find_last_not_of(u' ') + 1));
    EXPECT_EQ(Row(1), u"");
    EXPECT_GT(console_.PendingInput(), 0u) << "the keys after the blank entry stay unread";
  }
}

TEST_F(DialogueTest, GoesOnWhenTheScreenCannotBeResized) {
  WriteData(kFixture);
  console_.SetFailing(platform::HostCall::SetScreenBufferSize, true);
  Type(u"dl\r\r");
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(console_.BufferSize(console_.FirstBuffer()), (platform::Coord{80, 25}));
  EXPECT_EQ(console_.Title(), u"Quorvane By Dorvel Pemberk QX0ZZQ v20201216");
  EXPECT_EQ(Row(0), u"Germany (DL DA DB)");
  EXPECT_EQ(Row(1), u"Enter prefix:");
  EXPECT_EQ(console_.PendingInput(), 1u);  // only the last Enter's release
}

TEST_F(DialogueTest, MissingDataFileIsReportedWhereTheCursorStoodAndEnds) {
  console_.SetCursorPosition(console_.FirstBuffer(), {0, 3});
  platform::InputRecord key;
  key.keyDown = true;
  key.virtualScanCode = 0x2D;
  key.character = u'x';
  console_.PushInput(key);
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(Row(3), u" 53  File not found");
  EXPECT_EQ(Attribute(1, 3), 0x07);
  EXPECT_EQ(console_.PendingInput(), 0u);  // the key was awaited and taken
  EXPECT_EQ(console_.Title(), u"");
  EXPECT_EQ(console_.BufferSize(console_.FirstBuffer()), (platform::Coord{80, 25}));
}

}  // namespace
}  // namespace quorvane
