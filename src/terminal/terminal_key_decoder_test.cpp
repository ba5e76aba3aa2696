#include "terminal/terminal_key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace quorvane::platform {
namespace {

using namespace std::string_literals;

// "scan/character" in hex, then the flags: S Shift, A Left Alt, C Left Ctrl, E enhanced.
std::string Describe(const InputRecord& r) {
  char text[32];
  std::snprintf(text, sizeof text, "%02X/%04X", r.virtualScanCode,
                static_cast<unsigned>(r.character));
  std::string flags;
  if (r.controlKeyState & kShiftPressed) flags += 'S';
  if (r.controlKeyState & kLeftAltPressed) flags += 'A';
  if (r.controlKeyState & kLeftCtrlPressed) flags += 'C';
  if (r.controlKeyState & kEnhancedKey) flags += 'E';
  return flags.empty() ? text : text + (" " + flags);
}

std::vector<std::string> KeyDowns(TerminalKeyDecoder& decoder) {
  std::vector<std::string> keys;
  for (; decoder.HasRecord(); decoder.PopRecord()) {
    if (decoder.FrontRecord().keyDown) keys.push_back(Describe(decoder.FrontRecord()));
  }
  return keys;
}

std::vector<std::string> Decode(const std::string& bytes) {
  TerminalKeyDecoder decoder;
  decoder.Feed(bytes);
  return KeyDowns(decoder);
}

using Keys = std::vector<std::string>;

struct Case {
  std::string bytes;
  Keys keys;
};

TEST(TerminalKeyDecoderTest, DecodesBytesIntoUsKeyboardRecords) {
  const Case cases[] = {
      // letters and digits by keyboard row, Shift where the character needs it
      {"qpazm", {"10/0071", "19/0070", "1E/0061", "2C/007A", "32/006D"}},
      {"QZ", {"10/0051 S", "2C/005A S"}},
      {"190", {"02/0031", "0A/0039", "0B/0030"}},
      {" !@~-_/?",
       {"39/0020", "02/0021 S", "03/0040 S", "29/007E S", "0C/002D", "0C/005F S", "35/002F",
        "35/003F S"}},
      {"[]\\;'\",.<",
       {"1A/005B", "1B/005D", "2B/005C", "27/003B", "28/0027", "28/0022 S", "33/002C", "34/002E",
        "33/003C S"}},
      // editing keys
      {"\r", {"1C/000D"}},
      {"\n", {"24/000A C"}},
      {"\r\n\r", {"1C/000D", "1C/000D"}},
      {"\r\n\n", {"1C/000D", "24/000A C"}},
      {"\x7f\b", {"0E/0008", "0E/0008"}},
      {"\t", {"0F/0009"}},
      {"\033[Z", {"0F/0009 S"}},
      // Ctrl + key gives the control character with the key's scan code
      {"\x03\x01\x1a", {"2E/0003 C", "1E/0001 C", "2C/001A C"}},
      {"\x1c\x1d", {"2B/001C C", "1B/001D C"}},
      {"\0"s, {"03/0000 C"}},
      // cursor keys, in normal and application mode, with modifiers
      {"\033[A\033[B\033[D\033[C", {"48/0000 E", "50/0000 E", "4B/0000 E", "4D/0000 E"}},
      {"\033OA\033OD", {"48/0000 E", "4B/0000 E"}},
      {"\033[1;5A\033[1;2D\033[1;3C", {"48/0000 CE", "4B/0000 SE", "4D/0000 AE"}},
      {"\033O5B", {"50/0000 CE"}},
      // Home and End in every form terminals send
      {"\033[H\033[1~\033[7~\033OH", {"47/0000 E", "47/0000 E", "47/0000 E", "47/0000 E"}},
      {"\033[F\033[4~\033[8~\033OF", {"4F/0000 E", "4F/0000 E", "4F/0000 E", "4F/0000 E"}},
      {"\033[7^\033[8$", {"47/0000 CE", "4F/0000 SE"}},
      {"\033[5~\033[6~\033[2~\033[3~", {"49/0000 E", "51/0000 E", "52/0000 E", "53/0000 E"}},
      {"\033[3;5~", {"53/0000 CE"}},
      // function keys
      {"\033OP\033OQ\033OR\033OS", {"3B/0000", "3C/0000", "3D/0000", "3E/0000"}},
      {"\033[11~\033[12~\033[13~\033[14~\033[15~",
       {"3B/0000", "3C/0000", "3D/0000", "3E/0000", "3F/0000"}},
      {"\033[17~\033[18~\033[19~\033[20~\033[21~",
       {"40/0000", "41/0000", "42/0000", "43/0000", "44/0000"}},
      {"\033[23~\033[24~", {"57/0000", "58/0000"}},
      {"\033[1;2P\033[24;5~\033O2Q", {"3B/0000 S", "58/0000 C", "3C/0000 S"}},
      {"\033[[A\033[[E", {"3B/0000", "3F/0000"}},  // the Linux console
      // ESC + key is Alt + that key
      {"\033a\033Q\0331", {"1E/0061 A", "10/0051 SA", "02/0031 A"}},
      {"\033\x7f", {"0E/0008 A"}},
      {"\033\xc3\xa9", {"00/00E9 A"}},
      // keypad in application mode
      {"\033OM\033Op\033Ok", {"1C/000D E", "0B/0030", "0D/002B S"}},
      // UTF-8 beyond ASCII as UTF-16 units
      {"\xc3\xa9\xe2\x82\xac", {"00/00E9", "00/20AC"}},
      {"\xf0\x9f\x98\x80", {"00/D83D", "00/DE00"}},
      // invalid UTF-8: one U+FFFD per broken piece, the byte that broke it read again
      {"\xff\x80", {"00/FFFD", "00/FFFD"}},
      {"\xc3"
       "a",
       {"00/FFFD", "1E/0061"}},
      {"\xed\xa0\x80", {"00/FFFD", "00/FFFD", "00/FFFD"}},                 // an encoded surrogate
      {"\xe0\x80\x80", {"00/FFFD", "00/FFFD", "00/FFFD"}},                 // overlong
      {"\xf4\x90\x80\x80", {"00/FFFD", "00/FFFD", "00/FFFD", "00/FFFD"}},  // beyond U+10FFFF
      // unknown and malformed sequences are swallowed whole, never typed
      {"\033[99~x", {"2D/0078"}},
      {"\033[?1;2cx", {"2D/0078"}},
      {"\033[<0;3;4Mx", {"2D/0078"}},
      {"\033[1;2;3;4;5Ax", {"2D/0078"}},
      {"\033[2 qx", {"2D/0078"}},
      {"\033[" + std::string(200, '1') + "~x", {"2D/0078"}},
      {"\033Ozx", {"2D/0078"}},
      {"\033[12\r", {"1C/000D"}},       // a control byte cuts the sequence short
      {"\033[1\033[A", {"48/0000 E"}},  // and so does a new ESC
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.keys) << "bytes: " << testing::PrintToString(c.bytes);
  }
}

TEST(TerminalKeyDecoderTest, SplitFeedsGiveTheSameKeys) {
  const std::string bytes = "a\033[1;5A\xf0\x9f\x98\x80\033OP\r\n";
  TerminalKeyDecoder decoder;
  for (char c : bytes)
    decoder.Feed(std::string_view(&c, 1));
  EXPECT_EQ(KeyDowns(decoder), Decode(bytes));
}

TEST(TerminalKeyDecoderTest, EveryPressIsFollowedByItsRelease) {
  TerminalKeyDecoder decoder;
  decoder.Feed("a\033[A");
  ASSERT_EQ(decoder.RecordCount(), 4u);
  std::vector<InputRecord> records;
  for (; decoder.HasRecord(); decoder.PopRecord())
    records.push_back(decoder.FrontRecord());
  for (std::size_t i = 0; i < records.size(); i += 2) {
    EXPECT_TRUE(records[i].keyDown);
    InputRecord release = records[i];
    release.keyDown = false;
    EXPECT_EQ(records[i + 1], release);
  }
  EXPECT_EQ(records[0].virtualKeyCode, 'A');
  EXPECT_EQ(records[2].virtualKeyCode, 0x26);  // VK_UP
}

struct PauseCase {
  std::string bytes;
  std::vector<std::uint32_t> pauses;
  std::string after;  // fed after the pauses
  Keys keys;
};

TEST(TerminalKeyDecoderTest, HeldBytesCompleteOnlyAfterThePause) {
  const PauseCase cases[] = {
      {"\033", {}, "", {}},
      {"\033", {49}, "", {}},
      {"\033", {50}, "", {"01/0000"}},
      {"\033", {30, 20}, "", {"01/0000"}},
      {"\033", {30}, "a", {"1E/0061 A"}},  // typed quickly: Alt + a
      {"\033", {50}, "a", {"01/0000", "1E/0061"}},
      {"\033\033", {50}, "", {"01/0000", "01/0000"}},
      {"\033[", {50}, "", {"1A/005B A"}},
      {"\033O", {50}, "", {"18/004F SA"}},
      {"\033[1;", {50}, "x", {"2D/0078"}},
      {"\xe2\x82", {50}, "", {"00/FFFD"}},
  };
  for (const PauseCase& c : cases) {
    TerminalKeyDecoder decoder;
    decoder.Feed(c.bytes);
    for (std::uint32_t ms : c.pauses)
      decoder.Pause(ms);
    decoder.Feed(c.after);
    EXPECT_EQ(KeyDowns(decoder), c.keys)
        << testing::PrintToString(c.bytes) << " then " << testing::PrintToString(c.after);
  }
}

TEST(TerminalKeyDecoderTest, CursorReportIsTakenOnlyWhileExpected) {
  TerminalKeyDecoder decoder;
  decoder.Feed("\033[1;2R");  // Shift+F3 when no report is awaited
  EXPECT_EQ(KeyDowns(decoder), Keys{"3D/0000 S"});

  Coord position;
  EXPECT_FALSE(decoder.TakeCursorReport(position));
  decoder.ExpectCursorReport();
  decoder.Feed("x\033[24;7Ry");
  EXPECT_EQ(KeyDowns(decoder), (Keys{"2D/0078", "15/0079"}));
  ASSERT_TRUE(decoder.TakeCursorReport(position));
  EXPECT_EQ(position, (Coord{6, 23}));
  EXPECT_FALSE(decoder.TakeCursorReport(position));
}

}  // namespace
}  // namespace quorvane::platform
