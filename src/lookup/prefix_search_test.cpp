#include "lookup/prefix_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lookup/test_outputs.h"

namespace quorvane {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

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

// The search as the operator's manual states it, pass by pass, with the text operations; the
// real search must write exactly what this writes.
std::vector<std::string> ReferenceSearch(const PrefixTable& table, const std::string& query) {
  RecordingOutput output;
  const auto queryLength = static_cast<std::int64_t>(query.size());
  const std::int32_t count = RoundToInt32(TextToNumber(table.GetCell(0, 1)));
  std::string current = query;
  bool found = false;
  for (;;) {
    output.ClearScreen();
    for (std::int32_t e = 1; e <= count; ++e) {
      const Text& list = table.GetCell(e, 8);
      std::int32_t n = CountFields(list, " ");
      FieldArray prefixes(1, n);
      SplitFields(list, " ", prefixes);
      for (std::int32_t j = 1; j <= n; ++j) {
        if (CompareText(current, MidText(prefixes.Get(j), 1, queryLength)) == 0) {
          output.WriteText(table.GetCell(e, 1));
          output.WriteText(" (");
          if (list.size() > 29) {
            output.WriteText(MidText(list, 1, 29));
            output.WriteText("...)");
          } else {
            output.WriteText(list);
            output.WriteText(")");
          }
          output.EndLine();
          found = true;
          break;
        }
      }
    }
    if (found) break;
    if (current.size() > 1) {
      current = MidText(current, 1, static_cast<std::int64_t>(current.size()) - 1);
      continue;
    }
    output.WriteText(current);
    output.WriteText(" Prefix not found.");
    output.EndLine();
    break;
  }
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

// Random tables over a small alphabet make every kind of overlap between prefixes and queries
// common; the search must write exactly what the pass-by-pass rule writes.
TEST(SearchPrefixTest, AgreesWithThePassByPassRuleOnRandomTables) {
  std::mt19937 random(20201216);
  const std::string alphabet = "AB1 a";
  auto randomText = [&](int maxLength) {
    std::string s(random() % (maxLength + 1), ' ');
    for (char& c : s)
      c = alphabet[random() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<Entity> entities;
    const int entityCount = static_cast<int>(random() % 12);
    for (int i = 0; i < entityCount; ++i)
      entities.push_back({"N" + std::to_string(i), randomText(40)});
    PrefixTable table = MakeTable(entities);
    for (int q = 0; q < 10; ++q) {
      std::string query = UpperCase(randomText(7));
      if (query.empty()) query = "A";
      ASSERT_THAT(Search(table, query), ElementsAreArray(ReferenceSearch(table, query)))
          << "query '" << query << "'";
    }
  }
}

}  // namespace
}  // namespace quorvane
