#include "clublog/call_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

// The longest prefix is found through nodes whose children all have call characters (found by
// their bits) and through nodes with other characters among them (looked through), and a
// prefix that does not hold at the time is passed over for a shorter one.
TEST(CallTableTest, FindsTheLongestPrefixThatHoldsAtTheTime) {
  std::vector<ClublogRecord> records;
  for (const char* call :
       {"K", "K1", "KZ", "K~", "K!", "KH6", "KH", "9A", "9A1", "9AZ", "9A/", "Z"}) {
    ClublogRecord& record = records.emplace_back();
    record.call = call;
  }
  ClublogRecord& dated = records.emplace_back();
  dated.call = "9A1B";
  dated.start = 100;
  dated.end = 200;
  const CallTable table(records, true);
  const struct {
    const char* text;
    ClublogTime time;
    const char* found;  // nullptr: none
  } cases[] = {
      {"K1ABC", 0, "K1"},     {"KZ9", 0, "KZ"},    {"K~X", 0, "K~"},   {"K!", 0, "K!"},
      {"KH6XX", 0, "KH6"},    {"KH7", 0, "KH"},    {"KX", 0, "K"},     {"K", 0, "K"},
      {"9A1BC", 150, "9A1B"}, {"9A1BC", 0, "9A1"}, {"9A/K", 0, "9A/"}, {"9AQ", 0, "9A"},
      {"9", 0, nullptr},      {"Q1", 0, nullptr},  {"~K", 0, nullptr}, {"", 0, nullptr},
  };
  for (const auto& c : cases) {
    std::size_t length = 99;
    const ClublogRecord* record = table.FindLongestAt(c.text, c.time, length);
    if (c.found == nullptr) {
      EXPECT_EQ(record, nullptr) << c.text;
      EXPECT_EQ(length, 0u) << c.text;
    } else {
      ASSERT_NE(record, nullptr) << c.text;
      EXPECT_EQ(record->call, c.found) << c.text;
      EXPECT_EQ(length, std::string(c.found).size()) << c.text;
    }
  }
}

}  // namespace
}  // namespace quorvane
