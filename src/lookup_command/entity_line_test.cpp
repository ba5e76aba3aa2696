#include "lookup_command/entity_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cty/cty_data.h"
#include "cty/cty_test_data.h"

namespace quorvane {
namespace {

// The writer copies the fields of an answer it has made before: whatever it keeps, and however
// its room fills, every line is the one made afresh.
TEST(EntityLineWriterTest, LinesAreThoseMadeAfresh) {
  // More answers than the writer keeps slots or bytes for, each a record of its own.
  constexpr int kAnswers = 30000;
  std::vector<std::string> names;
  for (int i = 0; i < kAnswers; ++i)
    names.push_back("ENTITY NUMBER " + std::to_string(i) + std::string(i % 40, 'X'));
  std::vector<int> records(kAnswers);
  std::vector<std::string> numbers;
  for (int i = 0; i < 500; ++i)
    numbers.push_back(std::to_string(i));
  const auto texts = [&](int i, bool same) {
    EntityTexts made;
    made.name = names[i];
    made.primaryPrefix = "PFX";
    made.continent = "EU";
    made.dxcc = numbers[i % 500];
    made.cqZone = "14";
    made.latitude = "50.00";
    made.longitude = i % 3 == 0 ? "-8.50" : "12.25";
    made.westPositive = i % 7 == 0;
    made.same = same ? &records[i] : nullptr;
    return made;
  };
  const Entity entity;
  EntityLineWriter writer;
  std::string written;
  std::string afresh;
  // Runs through all answers, then back and forth over a few, with some given no `same`.
  std::vector<int> order;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < kAnswers; i += 1 + round)
      order.push_back(i);
    for (int i = 0; i < 2000; ++i)
      order.push_back((i * 7919) % 50);
  }
  for (std::size_t n = 0; n < order.size(); ++n) {
    const int i = order[n];
    const EntityTexts given = texts(i, n % 11 != 0);
    const std::string line = "CALL" + std::to_string(n);
    const std::string_view when = n % 2 == 0 ? "2014-01-01T00:00:00Z" : "";
    writer.Append(line, when, entity, given, true, written);
    AppendEntityLine(line, when, entity, given, true, afresh);
    ASSERT_EQ(written, afresh) << "answer " << i << ", line " << n;
    written.clear();
    afresh.clear();
  }
}

// The cty data gives answers the same texts by their entity, or by the prefix or call of its own
// values that decided them: every line copied is the one made afresh, whatever the answer before
// it, with and without the WAE entities.
TEST(EntityLineWriterTest, CtyAnswersCopiedAreThoseMadeAfresh) {
  const std::string extra =
      "KH6,Hawaii,110,OC,31,61,21.12,157.48,10.0,KH6 =KH6ABC(30)[60]<20.5/156.5>{NA}~9.5~ "
      "KH7K(31)~10.5~ =KH6XYZ<19.0/155.0>;\n";
  for (const bool wae : {false, true}) {
    CtyData data;
    std::string error;
    ASSERT_TRUE(ParseCty(std::string(kCtyTestData) + extra, data, error)) << error;
    // Every prefix and call the data lists, as a call, then the mobile and unknown kinds.
    std::vector<std::string> calls;
    for (const CtyEntity& entity : data.entities) {
      for (const CtyPrefix& prefix : entity.prefixes)
        calls.push_back(std::string(prefix.text) + (prefix.exactCall ? "" : "1AB"));
    }
    calls.insert(calls.end(), {"DL1ABC/MM", "K1AB/AM", "QQ1A", "KH6ABC/P", "W1AW/KH7K"});
    const std::unique_ptr<DataSource> source = MakeCtySource(std::move(data), wae);
    EntityLineWriter writer;
    Entity entity;
    EntityTexts texts;
    std::string written;
    std::string afresh;
    for (int round = 0; round < 3; ++round) {
      for (std::size_t n = 0; n < calls.size(); ++n) {
        // Each round in another order, so that each answer follows others.
        const std::string& call = calls[(n * (round + 1) * 7) % calls.size()];
        const Entity& answer = source->ResolveAsWritten(call, 0, entity, &texts);
        writer.Append(call, "", answer, texts, true, written);
        AppendEntityLine(call, "", answer, texts, true, afresh);
        ASSERT_EQ(written, afresh) << call << (wae ? " (WAE)" : "");
        written.clear();
        afresh.clear();
      }
    }
  }
}

}  // namespace
}  // namespace quorvane
