#include "lookup/prefix_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lookup/prefix_loader.h"
#include "lookup/recording_lookup_output.h"
#include "testing/source_tree.h"
#include "testing/temp_directory.h"

namespace quorvane {
namespace {

using ::testing::ElementsAre;

struct Entity {
  std::string name;
  std::string prefixes;
};

PrefixTable MakeTable(const std::vector<Entity>& entities) {
  PrefixTable table;
  std::int32_t entry = 0;
  for (const Entity& e : entities) {
    ++entry;
    table.SetCell(entry, PrefixTable::kNameField, e.name);
    table.SetCell(entry, PrefixTable::kPrefixListField, e.prefixes);
  }
  table.SetCell(0, PrefixTable::kCountField, NumberToText(entry));
  return table;
}

std::vector<std::string> Search(const PrefixTable& table, std::string_view query) {
  RecordingOutput output;
  SearchPrefix(table, query, output);
  return output.calls;
}

TEST(SearchPrefixTest, QueryStartingSeveralEntitiesListsEachOnceInEntryOrder) {
  PrefixTable table = MakeTable(
      {{"Alpha", "AA AB1 AC"}, {"Beta", "BA BB"}, {"Gamma", "AB AB2 AB3"}, {"Delta", "ABC"}});
  EXPECT_THAT(Search(table, "AB"),
              ElementsAre("clear", "text:Alpha", "text: (", "text:AA AB1 AC", "text:)", "end",
                          "text:Gamma", "text: (", "text:AB AB2 AB3", "text:)", "end", "text:Delta",
                          "text: (", "text:ABC", "text:)", "end"));
}

TEST(SearchPrefixTest, ShorterPassesMatchOnlyExactPrefixes) {
  PrefixTable table = MakeTable({{"Long", "ABC"}, {"Exact", "AB"}, {"Single", "A"}});
  // 'ABX' starts nothing; 'AB' is then looked for as a whole prefix, so 'ABC' is left out.
  EXPECT_THAT(Search(table, "ABX"),
              ElementsAre("clear", "clear", "text:Exact", "text: (", "text:AB", "text:)", "end"));
  // A query longer than the prefixes it begins finds nothing in the first pass.
  EXPECT_THAT(Search(table, "ABCD"),
              ElementsAre("clear", "clear", "text:Long", "text: (", "text:ABC", "text:)", "end"));
  EXPECT_THAT(Search(table, "AZ"),
              ElementsAre("clear", "clear", "text:Single", "text: (", "text:A", "text:)", "end"));
}

// The match as data names the pass that the screen keeps and the entries it shows.
TEST(MatchPrefixTest, GivesThePassThatMatchedAndItsEntries) {
  PrefixTable table = MakeTable({{"Long", "ABC"}, {"Exact", "AB"}, {"Both", "AB ABC"}});
  const struct {
    const char* query;
    std::size_t pass;
    std::vector<std::uint16_t> entries;
    std::size_t passes;
  } cases[] = {
      {"AB", 1, {1, 2, 3}, 1}, {"ABX", 2, {2, 3}, 2}, {"ABCD", 2, {1, 3}, 2},
      {"ABQQQ", 4, {2, 3}, 4}, {"QQ9", 0, {}, 3},
  };
  for (const auto& c : cases) {
    const PrefixMatch match = MatchPrefix(table, c.query);
    EXPECT_EQ(match.pass, c.pass) << c.query;
    EXPECT_EQ(match.Found(), c.pass != 0) << c.query;
    EXPECT_THAT(std::vector<std::uint16_t>(match.entries.begin(), match.entries.end()),
                ::testing::ElementsAreArray(c.entries))
        << c.query;
    EXPECT_EQ(match.Passes(std::string_view(c.query).size()), c.passes) << c.query;
  }
}

TEST(SearchPrefixTest, EntityWithSeveralMatchingPrefixesIsWrittenOnce) {
  PrefixTable table = MakeTable({{"Both", "AB ABC"}});
  EXPECT_THAT(Search(table, "AB"),
              ElementsAre("clear", "text:Both", "text: (", "text:AB ABC", "text:)", "end"));
}

TEST(SearchPrefixTest, StraySpacesInAListChangeNothingButAreShownAsStored) {
  PrefixTable table = MakeTable({{"Spaced", " K  KH6 "}, {"Empty", ""}, {"Blank", "   "}});
  EXPECT_THAT(Search(table, "KH6"),
              ElementsAre("clear", "text:Spaced", "text: (", "text: K  KH6 ", "text:)", "end"));
  EXPECT_THAT(Search(table, "KZ"), ElementsAre("clear", "clear", "text:Spaced", "text: (",
                                               "text: K  KH6 ", "text:)", "end"));
  EXPECT_THAT(Search(table, "X"), ElementsAre("clear", "text:X", "text: Prefix not found.", "end"));
}

TEST(SearchPrefixTest, LongListsAreCutAt29Characters) {
  const std::string list29 = "AA AB AC AD AE AF AG AH AI AJ";  // 29 characters
  const std::string list30 = list29 + "K";
  ASSERT_EQ(list29.size(), 29u);
  PrefixTable table = MakeTable({{"Whole", list29}, {"Cut", list30}});
  EXPECT_THAT(Search(table, "AA"),
              ElementsAre("clear", "text:Whole", "text: (", "text:" + list29, "text:)", "end",
                          "text:Cut", "text: (", "text:" + list29, "text:...)", "end"));
}

TEST(SearchPrefixTest, ComparisonDistinguishesCase) {
  PrefixTable table = MakeTable({{"Lower", "ab"}, {"Upper", "A"}});
  EXPECT_THAT(Search(table, "AB"),
              ElementsAre("clear", "clear", "text:Upper", "text: (", "text:A", "text:)", "end"));
}

TEST(SearchPrefixTest, QueryWithASpaceMatchesOnlyOnceTheSpaceIsDropped) {
  PrefixTable table = MakeTable({{"Ab", "AB"}, {"Abc", "ABC"}});
  EXPECT_THAT(Search(table, "AB CD"), ElementsAre("clear", "clear", "clear", "clear", "text:Ab",
                                                  "text: (", "text:AB", "text:)", "end"));
}

TEST(SearchPrefixTest, CountCellDecidesWhichEntriesAreScanned) {
  PrefixTable table = MakeTable({{"One", "K"}, {"Two", "K"}, {"Three", "K"}, {"Four", "K"}});
  auto namesFound = [&](const std::string& countText) {
    table.SetCell(0, 1, countText);
    std::vector<std::string> names;
    for (const std::string& call : Search(table, "K")) {
      if (call == "text:One" || call == "text:Two" || call == "text:Three" || call == "text:Four") {
        names.push_back(call.substr(5));
      }
    }
    return names;
  };
  EXPECT_THAT(namesFound(" 2.5"), ElementsAre("One", "Two"));
  EXPECT_THAT(namesFound(" 3.5"), ElementsAre("One", "Two", "Three", "Four"));
  EXPECT_THAT(namesFound(" 1"), ElementsAre("One"));
  EXPECT_THAT(namesFound("-3"), ElementsAre());
  EXPECT_THAT(namesFound(" 1e12"), ElementsAre("One", "Two", "Three", "Four"));
}

TEST(SearchPrefixTest, EmptyOrNonNumericCountClearsOncePerCharacterThenNotFound) {
  PrefixTable table = MakeTable({{"One", "DL"}});
  for (const char* countText : {"", "none"}) {
    table.SetCell(0, 1, countText);
    EXPECT_THAT(Search(table, "DL1"),
                ElementsAre("clear", "clear", "clear", "text:D", "text: Prefix not found.", "end"));
  }
}

TEST(SearchPrefixTest, CountAbove640SearchesTheStoredEntries) {
  PrefixTable table;
  for (std::int32_t e = 1; e <= 640; ++e)
    table.SetCell(e, 8, e == 640 ? "ZZ" : "QQ");
  table.SetCell(640, 1, "Last");
  table.SetCell(0, 1, " 700");
  EXPECT_THAT(Search(table, "ZZ"),
              ElementsAre("clear", "text:Last", "text: (", "text:ZZ", "text:)", "end"));
}

TEST(SearchPrefixTest, OneCharacterMissIsOnePassAndTheNotFoundLine) {
  PrefixTable table = MakeTable({{"One", "DL"}});
  EXPECT_THAT(Search(table, "Q"), ElementsAre("clear", "text:Q", "text: Prefix not found.", "end"));
  EXPECT_THAT(Search(table, "KQ9"),
              ElementsAre("clear", "clear", "clear", "text:K", "text: Prefix not found.", "end"));
}

TEST(SearchPrefixTest, WritesEveryMatchEvenBeyondOneScreen) {
  std::vector<Entity> entities;
  for (int i = 0; i < 40; ++i)
    entities.push_back({"E" + std::to_string(i), "W"});
  PrefixTable table = MakeTable(entities);
  std::vector<std::string> calls = Search(table, "W1AW");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "end"), 40);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "clear"), 4);
}

// The index is built from the cells as they were at the first search; every later change to
// them must show in the next search, and a copy must search its own cells.
TEST(SearchPrefixTest, ChangedCellsShowInTheNextSearch) {
  PrefixTable table = MakeTable({{"One", "DL"}, {"Two", "K"}});
  table.BuildIndex();
  EXPECT_THAT(Search(table, "DL"),
              ElementsAre("clear", "text:One", "text: (", "text:DL", "text:)", "end"));
  PrefixTable copy = table;
  table.SetCell(2, 8, "DL K");
  table.SetCell(0, 1, " 1");
  EXPECT_THAT(Search(table, "K"), ElementsAre("clear", "text:K", "text: Prefix not found.", "end"));
  table.SetCell(0, 1, " 2");
  EXPECT_THAT(Search(table, "DL"),
              ElementsAre("clear", "text:One", "text: (", "text:DL", "text:)", "end", "text:Two",
                          "text: (", "text:DL K", "text:)", "end"));
  EXPECT_THAT(Search(copy, "DL"),
              ElementsAre("clear", "text:One", "text: (", "text:DL", "text:)", "end"));
  copy = table;
  EXPECT_EQ(Search(copy, "DL"), Search(table, "DL"));
}

// ---------------------------------------------------------------------------------------------
// The rule pass by pass, on byte operations of its own, so that a fault shared with the text
// operations cannot hide: the search must write exactly what this writes.

// Every call as one compact string: "\f" for a clear, a text as its length, ':' and its bytes,
// "\n" for the end of a line.
class StreamOutput : public LookupOutput {
 public:
  void ClearScreen() override { stream += '\f'; }
  void WriteText(std::string_view text) override {
    stream += std::to_string(text.size());
    stream += ':';
    stream.append(text);
  }
  void WriteNumber(double) override { stream += '#'; }
  void EndLine() override { stream += '\n'; }
  void WaitForKey() override { stream += '?'; }

  std::string stream;
};

// The texts between neighbouring spaces, and between a space and either end; empty ones too.
std::vector<std::string_view> SplitAtSpaces(std::string_view list) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= list.size(); ++i) {
    if (i == list.size() || list[i] == ' ') {
      parts.push_back(list.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool SameBytes(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (left[i] != right[i]) return false;
  }
  return true;
}

// The count cell as a number: leading spaces, an optional minus, digits and an optional
// fraction, rounded to the nearest whole number with halves to the even one; anything else
// counts as 0.
std::int32_t ParseCount(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ')
    ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  double value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
      value += (text[i] - '0') * scale;
  }
  double whole = std::floor(value);
  const double rest = value - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2) != 0)) whole += 1;
  if (negative) whole = -whole;
  return static_cast<std::int32_t>(std::clamp(whole, -2147483648.0, 2147483647.0));
}

// The table split once. A prefix can only equal a text that begins with its own first bytes,
// so each pass looks only at the prefixes that begin with the first two bytes of the text it
// searches for (its first byte when it has one): the same outcome as comparing every prefix,
// at a cost that lets the tests search the shipped data for every call of a large call list.
struct ReferenceTable {
  using Listed = std::vector<std::pair<std::int32_t, std::string_view>>;

  explicit ReferenceTable(const PrefixTable& searched) : table(searched) {
    // Entries above 640 have no cells and read as empty lists, which never match.
    const std::int32_t count = std::min(ParseCount(table.GetCell(0, 1)), 640);
    for (std::int32_t e = 1; e <= count; ++e) {
      for (std::string_view prefix : SplitAtSpaces(table.GetCell(e, 8))) {
        if (prefix.empty()) continue;
        byFirstByte[static_cast<unsigned char>(prefix[0])].push_back({e, prefix});
        if (prefix.size() >= 2) byFirstTwo[FirstTwo(prefix)].push_back({e, prefix});
      }
    }
  }

  // The prefixes that a text can equal when cut, each list in entry order, then list order.
  const Listed& Candidates(std::string_view text) const {
    static const Listed none;
    if (text.size() == 1) return byFirstByte[static_cast<unsigned char>(text[0])];
    const auto found = byFirstTwo.find(FirstTwo(text));
    return found == byFirstTwo.end() ? none : found->second;
  }

  static unsigned FirstTwo(std::string_view text) {
    return static_cast<unsigned char>(text[0]) * 256u + static_cast<unsigned char>(text[1]);
  }

  const PrefixTable& table;
  std::array<Listed, 256> byFirstByte;
  std::unordered_map<unsigned, Listed> byFirstTwo;
};

std::string ReferenceSearch(const ReferenceTable& reference, std::string_view query) {
  StreamOutput output;
  output.stream.reserve(256);
  const std::size_t queryLength = query.size();
  std::string_view current = query;
  bool found = false;
  for (;;) {
    output.ClearScreen();
    std::int32_t written = 0;
    for (const auto& [entry, prefix] : reference.Candidates(current)) {
      if (entry == written) continue;
      if (SameBytes(current, prefix.substr(0, std::min(prefix.size(), queryLength)))) {
        const std::string& list = reference.table.GetCell(entry, 8);
        output.WriteText(reference.table.GetCell(entry, 1));
        output.WriteText(" (");
        if (list.size() > 29) {
          output.WriteText(std::string_view(list).substr(0, 29));
          output.WriteText("...)");
        } else {
          output.WriteText(list);
          output.WriteText(")");
        }
        output.EndLine();
        written = entry;
        found = true;
      }
    }
    if (found) break;
    if (current.size() > 1) {
      current.remove_suffix(1);
      continue;
    }
    output.WriteText(current);
    output.WriteText(" Prefix not found.");
    output.EndLine();
    break;
  }
  return output.stream;
}

std::string IndexedSearch(const PrefixTable& table, std::string_view query) {
  StreamOutput output;
  output.stream.reserve(256);
  SearchPrefix(table, query, output);
  return output.stream;
}

// Compares the search with the reference for every query and reports the first few that
// differ.
void ExpectSameAsReference(const PrefixTable& table, const std::vector<std::string>& queries) {
  const ReferenceTable reference(table);
  int differences = 0;
  for (const std::string& query : queries) {
    const std::string expected = ReferenceSearch(reference, query);
    const std::string actual = IndexedSearch(table, query);
    if (actual != expected) {
      ADD_FAILURE() << "query '" << query << "'\nexpected:\n"
                    << expected << "\nactual:\n"
                    << actual;
      if (++differences == 5) return;
    }
  }
}

TEST(SearchPrefixReferenceTest, ReferenceCountsAsTheRuleDoes) {
  struct Case {
    const char* text;
    std::int32_t count;
  } cases[] = {{" 2.5", 2},
               {" 3.5", 4},
               {"", 0},
               {"none", 0},
               {" 641", 641},
               {"-3", -3},
               {" 12", 12},
               {" 0.5", 0},
               {" 1.5", 2},
               {" 2.51", 3},
               {" 99999999999", 2147483647}};
  for (const Case& c : cases)
    EXPECT_EQ(ParseCount(c.text), c.count) << "'" << c.text << "'";
}

// Random tables over a small alphabet make every kind of overlap between prefixes and queries
// common: duplicate, empty and over-long prefixes, stray spaces, lower case, bytes above 0x7F,
// and odd counts.
TEST(SearchPrefixReferenceTest, AgreesWithTheRuleOnRandomTables) {
  std::mt19937 random(20201216);
  auto pick = [&](std::string_view from) { return from[random() % from.size()]; };
  auto randomText = [&](std::string_view alphabet, std::size_t maxLength) {
    std::string s(random() % (maxLength + 1), ' ');
    for (char& c : s)
      c = pick(alphabet);
    return s;
  };
  // NUL included: a prefix and the same prefix with a NUL after it are different prefixes.
  const std::string prefixBytes("AB1/ab\x80\xC4\xFF\0", 10);
  const std::string queryBytes("AB1/ \x80\xC4\xFF\0", 9);
  for (int round = 0; round < 400; ++round) {
    PrefixTable table;
    std::vector<std::string> prefixes;
    const std::int32_t entities = round % 50 == 0 ? 650 : static_cast<std::int32_t>(random() % 14);
    for (std::int32_t e = 1; e <= std::min(entities, 640); ++e) {
      std::string list;
      const int length = static_cast<int>(random() % 8);
      for (int p = 0; p < length; ++p) {
        if (p > 0 || random() % 4 == 0) list += random() % 5 == 0 ? "  " : " ";
        std::string prefix = randomText(prefixBytes, random() % 6 == 0 ? 14 : 4);
        if (!prefixes.empty() && random() % 4 == 0) prefix = prefixes[random() % prefixes.size()];
        prefixes.push_back(prefix);
        list += prefix;
      }
      if (random() % 6 == 0) list += ' ';
      table.SetCell(e, 1, "N" + std::to_string(e));
      table.SetCell(e, 8, list);
    }
    const char* oddCounts[] = {" 2.5", " 3.5", "", "x", " 641", " 99999999999", "-1"};
    table.SetCell(0, 1,
                  random() % 5 == 0 ? oddCounts[random() % std::size(oddCounts)]
                                    : " " + std::to_string(entities));

    std::vector<std::string> queries;
    for (int q = 0; q < 12; ++q) {
      std::string query = randomText(queryBytes, 7);
      // Most queries grow from a stored prefix, upper-cased, so that they meet something.
      if (!prefixes.empty() && random() % 3 != 0) {
        query = prefixes[random() % prefixes.size()].substr(0, random() % 16) +
                query.substr(0, random() % 3);
        for (char& c : query)
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      if (query.empty()) query = "A";
      queries.push_back(query);
    }
    ExpectSameAsReference(table, queries);
    if (HasFailure()) return;
  }
}

// The shipped data against every call of Debian's call list (package hamradio-files) and every
// query of one to three characters.
TEST(SearchPrefixReferenceTest, AgreesWithTheRuleOnTheShippedData) {
  const char* callListPath = "/usr/share/hamradio-files/MASTER.SCP";
  std::ifstream callList(callListPath);
#ifdef _WIN32
  if (!callList)
    GTEST_SKIP() << callListPath << " is a Linux file that this Windows build cannot reach";
#endif
  ASSERT_TRUE(callList) << callListPath << " is missing: scripts/install-deps.sh installs it";

  PrefixTable table;
  RecordingOutput loadOutput;
  {
    ScopedCurrentDirectory inside(SourceTree() / "data");
    ASSERT_EQ(LoadPrefixTable(table, loadOutput), "");
  }

  std::vector<std::string> queries;
  std::string line;
  while (std::getline(callList, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.pop_back();
    if (!line.empty() && line[0] != '#') queries.push_back(line);
  }
  ASSERT_GT(queries.size(), 50000u);
  const std::string symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/";
  for (char a : symbols) {
    queries.push_back(std::string(1, a));
    for (char b : symbols) {
      queries.push_back(std::string{a, b});
      for (char c : symbols)
        queries.push_back(std::string{a, b, c});
    }
  }
  ExpectSameAsReference(table, queries);
}
}  // namespace
}  // namespace quorvane
