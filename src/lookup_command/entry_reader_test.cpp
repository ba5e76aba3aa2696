#include "lookup_command/entry_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "text/first_item.h"

namespace quorvane {
namespace {

struct ReadEntry {
  std::string shown;
  std::u16string line;
  bool operator==(const ReadEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ReadEntry& entry) {
  return out << "{" << entry.shown << " | " << platform::WideToAnsi(entry.line) << "}";
}

// Every entry of the input, fed in reads of chunkSize bytes; with whens, dated lines, and each
// entry's time after a Tab ("-" for a line with no Tab).
std::vector<ReadEntry> ReadAll(std::string_view input, std::size_t chunkSize,
                               std::vector<std::string>* whens = nullptr) {
  EntryReader reader(whens != nullptr);
  InputEntry entry;
  std::vector<ReadEntry> entries;
  auto take = [&] {
    std::u16string line(entry.line);
    if (entry.ascii) line.assign(entry.keys.begin(), entry.keys.end());
    entries.push_back({std::string(entry.shown), line});
    if (whens) whens->push_back(entry.dated ? "\t" + std::string(entry.when) : "-");
  };
  for (std::size_t at = 0; at < input.size(); at += chunkSize) {
    std::string_view chunk = input.substr(at, chunkSize);
    while (reader.Next(chunk, entry))
      take();
  }
  if (reader.Finish(entry)) take();
  return entries;
}

#ifdef _WIN32
bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::string Joined(const std::vector<ReadEntry>& entries) {
  std::string all;
  for (const ReadEntry& entry : entries)
    all += entry.shown;
  return all;
}
#endif

TEST(EntryReaderTest, MakesTheLinesTheEditorMakesOfTheSameKeys) {
  const struct {
    std::string input;
    std::vector<ReadEntry> entries;
  } cases[] = {
      {"dl\r\n\nk", {{"dl", u"dl"}, {"", u""}, {"k", u"k"}}},
      // CR is Enter, whatever follows it on the line comes next, as keys typed ahead; CR CR LF
      // is an empty entry between.
      {"dl\rw1aw\r\r\nk\n", {{"dl", u"dl"}, {"w1aw", u"w1aw"}, {"", u""}, {"k", u"k"}}},
      // Tab, Esc and the other controls are dropped; Backspace erases; DEL is a character.
      {"\tdl\n", {{"\u25CBdl", u"dl"}}},
      {"\x1B]0;PWNED\x07\x1B[2Jdl1abc\n",
       {{"\u2190]0;PWNED\u2022\u2190[2Jdl1abc", u"]0;PWNED[2Jdl1abc"}}},
      {"dx\bl\b\b\bk\n", {{"dx\u25D8l\u25D8\u25D8\u25D8k", u"k"}}},
      {"d\x7Fl", {{"d\u2302l", u"d\x7Fl"}}},
      {std::string("d\0l", 3), {{"d l", u"dl"}}},
      // C1 controls and the line separator are shown as U+FFFD; bad UTF-8 is U+FFFD too.
      {"\xC2\x9B"
       "2J\xE2\x80\xA8\xFF",
       {{"\uFFFD2J\uFFFD\uFFFD", u"\u009B2J\u2028\uFFFD"}}},
      {"\xC3\x85land\n", {{"\xC3\x85land", u"\u00C5land"}}},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, c.input.size() + 1}) {
      std::vector<ReadEntry> read = ReadAll(c.input, chunk);
#ifdef _WIN32
      // Windows' streams are in the ANSI code page: the lines are the editor's all the same,
      // but the text shown and the bytes read are its own, not UTF-8.
      if (!IsAscii(c.input) || !IsAscii(Joined(c.entries))) {
        ASSERT_EQ(read.size(), c.entries.size()) << c.input;
        for (std::size_t i = 0; i < read.size(); ++i)
          read[i].shown = c.entries[i].shown;
        if (!IsAscii(c.input)) continue;
      }
#endif
      EXPECT_EQ(read, c.entries) << c.input << " in reads of " << chunk;
    }
  }
}

// A whole line in one read takes the short way for plain ASCII, a byte at a time the long way:
// both give the same entries.
TEST(EntryReaderTest, DatedLinesPartTheKeysFromTheTimeAtTheFirstTab) {
  const std::string longTime(kMaxWhenBytes + 10, '9');
  const std::string kept = longTime.substr(0, kMaxWhenBytes + 1);
  const struct {
    std::string input;
    std::vector<ReadEntry> entries;
    std::vector<std::string> whens;
  } cases[] = {
      {"dl1abc\t2014-01-01T12:00:00Z\r\nk\n",
       {{"dl1abc\t2014-01-01T12:00:00Z", u"dl1abc"}, {"k", u"k"}},
       {"\t2014-01-01T12:00:00Z", "-"}},
      // The Tab may end the line; a second Tab belongs to the time, shown as its glyph.
      {"dl\t\nw1aw\t1\t2\n", {{"dl\t", u"dl"}, {"w1aw\t1\u25CB2", u"w1aw"}}, {"\t", "\t1\t2"}},
      // A time longer than any is kept only in part.
      {"dl\t" + longTime + "\n", {{"dl\t" + kept, u"dl"}}, {"\t" + kept}},
      {"d\bk\t1\n", {{"d\u25D8k\t1", u"k"}}, {"\t1"}},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, c.input.size() + 1}) {
      std::vector<std::string> whens;
      std::vector<ReadEntry> read = ReadAll(c.input, chunk, &whens);
#ifdef _WIN32
      // A control's glyph is the ANSI code page's text there, not UTF-8.
      for (std::size_t i = 0; i < read.size() && i < c.entries.size(); ++i) {
        if (!IsAscii(c.entries[i].shown)) read[i].shown = c.entries[i].shown;
      }
#endif
      EXPECT_EQ(read, c.entries) << c.input << " in reads of " << chunk;
      EXPECT_EQ(whens, c.whens) << c.input << " in reads of " << chunk;
    }
  }
}

TEST(EntryReaderTest, KeepsNoMoreThanTheEditorsLine) {
  const std::string spaces(kMaxInputLine, ' ');
  // Past the editor's length characters are dropped, so the entry is all spaces: no item.
  std::vector<ReadEntry> entries = ReadAll(spaces + "dl\n", 4096);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].line, std::u16string(kMaxInputLine, u' '));
  EXPECT_EQ(entries[0].shown, spaces);
  // Backspace makes room again, as in the editor.
  entries = ReadAll(std::string(kMaxInputLine + 5, 'x') + "\b\bdl", 4096);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].line, std::u16string(kMaxInputLine - 2, u'x') + u"dl");
  EXPECT_EQ(entries[0].shown, std::string(kMaxInputLine, 'x'));
  // Characters of three bytes and of two units are counted as the editor counts units.
  std::string euros;
  for (std::size_t i = 0; i < kMaxInputLine + 7; ++i)
    euros += "\xE2\x82\xAC";
  entries = ReadAll("\xF0\x9F\x98\x80" + euros, 1000);
  ASSERT_EQ(entries.size(), 1u);
#ifndef _WIN32
  // (On Windows the streams' bytes are the ANSI code page's, where these are other characters.)
  EXPECT_EQ(entries[0].line, u"\U0001F600" + std::u16string(kMaxInputLine - 2, u'\u20AC'));
#endif
}

}  // namespace
}  // namespace quorvane
