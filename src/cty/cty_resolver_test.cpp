#include "cty/cty_resolver.h"

#include <gtest/gtest.h>

#include <string>

#include "cty/cty_test_data.h"

namespace quorvane {
namespace {

class CtyResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ParseCty(kCtyTestData, data_, error)) << error;
  }
  std::string Name(std::string_view call, bool wae = false) {
    return std::string(FieldsOf(CtyResolver(data_, wae).Resolve(call)).name);
  }
  CtyData data_;
};

TEST_F(CtyResolverTest, ResolvesTheTrickyForms) {
  const struct {
    const char* call;
    const char* name;
  } cases[] = {
      // A call-area digit takes the place of the last digit of the call's prefix only.
      {"S53BB/3", "Slovenia"},
      {"E73A/4", "Bosnia-Herzegovina"},
      {"W1AW/4", "United States"},
      // ... and a US island or Alaska call with one is in a district of the mainland.
      {"KH6ABC/4", "United States"},
      {"KH6ABC", "Hawaii"},
      // Of two call-shaped parts the shorter, or of two as long the better known, is where.
      {"CE0Y/W1AW", "Easter Island"},
      {"W1AW/CE0Y", "Easter Island"},
      {"VP2V/AA7V", "British Virgin Islands"},
      {"W1AW/VE3", "Canada"},
      {"VE3/W1AW", "Canada"},
      {"K2UA/", "United States"},
      {"KH6/", "Hawaii"},
      {"/K2UA//", "United States"},
      // The exact calls come before the mobile endings and before the prefixes.
      {"N2NL/MM", "United States"},
      {"K1ABC/MM", "Maritime Mobile"},
      {"K1ABC/AM", "Aeronautical Mobile"},
      {"EF6", "Spain"},
      {"EF6ABC", "Balearic Islands"},
      // Endings that say how the station works are dropped, and the rest is an exact call again.
      {"3D2RR/P", "Rotuma Island"},
      {"3D2AG/P", "Rotuma Island"},
      {"3D2AB/QRP", "Fiji"},
      {"W1AW/LGT", "United States"},
      {"F6GPT/33", "France"},
      {"F6GPT/P/2", "France"},
      {"JH8Y0H", "Japan"},
      {"4U1UN", "United Nations HQ"},
      {"4U1ABC", "Italy"},
      {"VK0EK", "Heard Island"},
      {"VK0ABC", "Australia"},
      {"BS7H", "Scarborough Reef"},
      {"IT9ABC", "Italy"},
      // Nothing to go on.
      {"", ""},
      {"/", ""},
      {"//P", ""},
      {"XYZ", ""},
      {"W1AW/X5", ""},  // a location the data does not know
      {"w1aw", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Name(c.call), c.name) << c.call;
  }
  EXPECT_EQ(Name("IT9ABC", true), "Sicily");
  EXPECT_EQ(Name("IT9ABC/P", true), "Sicily");
}

TEST_F(CtyResolverTest, LongInputIsNoCall) {
  const std::string longest = "W1" + std::string(kMaxCallLength - 2, 'A');
  EXPECT_EQ(Name(longest), "United States");
  EXPECT_EQ(Name(longest + "A"), "");
  EXPECT_EQ(Name(std::string(kMaxCallLength / 2, '/') + "K1"), "United States");
  EXPECT_EQ(Name(std::string(kMaxCallLength, '/')), "");
  EXPECT_EQ(Name(std::string(kMaxCallLength - 2, '9') + "/3"), "");
}

TEST_F(CtyResolverTest, DetailsCarryTheMatchingEntrysOverrides) {
  const CtyResolver resolver(data_, false);
  const CtyEntityFields plain = FieldsOf(resolver.Resolve("W1AW"));
  EXPECT_EQ(plain.primaryPrefix, "K");
  EXPECT_EQ(plain.dxcc, "291");
  EXPECT_EQ(plain.continent, "NA");
  EXPECT_EQ(plain.cqZone, "5");
  EXPECT_EQ(plain.ituZone, "8");
  EXPECT_EQ(plain.latitude, "37.60");
  EXPECT_EQ(plain.longitude, "91.87");
  EXPECT_EQ(plain.utcOffset, "5.0");

  const CtyEntityFields prefix = FieldsOf(resolver.Resolve("W0ABC"));
  EXPECT_EQ(prefix.cqZone, "4");
  EXPECT_EQ(prefix.ituZone, "7");
  const CtyEntityFields moved = FieldsOf(resolver.Resolve("W1AW/0"));
  EXPECT_EQ(moved.cqZone, "4");
  const CtyEntityFields exact = FieldsOf(resolver.Resolve("N2NL/MM"));
  EXPECT_EQ(exact.cqZone, "7");
  EXPECT_EQ(exact.ituZone, "8");

  const CtyEntityFields mobile = FieldsOf(resolver.Resolve("K1ABC/MM"));
  EXPECT_EQ(mobile.name, kMaritimeMobileName);
  EXPECT_EQ(mobile.primaryPrefix, "");
  EXPECT_EQ(mobile.cqZone, "");
}

// The country files give Guantanamo Bay the bare KG4 and the Antarctic entities only the
// Argentine calls they know; the rest is left to the published rules.
TEST(CtyResolverRulesTest, AppliesTheSoftwareRulesWhereOnlyAPrefixAnswers) {
  const char* const kData =
      "CE9,Antarctica,13,SA,13,74,-90.00,0.00,0.0,AY1Z[73] LU1Z[73] LU2Z[73];\n"
      "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K N W;\n"
      "KG4,Guantanamo Bay,105,NA,8,11,20.00,75.00,5.0,KG4 =KG4AC =KG4W(4);\n"
      "LU,Argentina,100,SA,13,14,-32.50,62.13,3.0,AY AZ L1 LO LU LW;\n"
      "VP8/h,South Shetland Islands,241,SA,13,73,-62.08,58.67,4.0,=LU1ZC;\n"
      "VP8/o,South Orkney Islands,238,SA,13,73,-60.60,45.55,3.0,=LU1ZA;\n"
      "VP8/s,South Sandwich Islands,240,SA,13,73,-58.43,26.33,2.0,VP0S;\n";
  CtyData data;
  std::string error;
  ASSERT_TRUE(ParseCty(kData, data, error)) << error;
  const CtyResolver resolver(data, false);
  const struct {
    const char* call;
    const char* name;
  } cases[] = {
      {"KG4LKY", "United States"},
      {"KG4ABC/P", "United States"},
      {"KG4AB", "Guantanamo Bay"},
      {"KG4AC", "Guantanamo Bay"},
      {"KG44WW", "Guantanamo Bay"},  // its suffix is WW
      {"KG4W", "Guantanamo Bay"},    // listed, against the rule
      {"W1AW/KG4", "Guantanamo Bay"},
      {"LU2ZA", "South Orkney Islands"},
      {"LW3ZG/P", "South Orkney Islands"},
      {"AY1ZY", "South Sandwich Islands"},
      {"LU1ZC", "South Shetland Islands"},
      {"LU1ZZ", "Antarctica"},
      {"LU1ZAB", "Antarctica"},
      {"LU1ABC", "Argentina"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NameOf(resolver.Resolve(c.call)), c.name) << c.call;
  // A rule's answer has its entity's own values.
  const CtyEntityFields orkney = FieldsOf(resolver.Resolve("LU2ZA"));
  EXPECT_EQ(orkney.ituZone, "73");
  EXPECT_EQ(orkney.dxcc, "238");
}

// cty.dat has no entity numbers: the rules find their entities by the primary prefixes.
TEST(CtyResolverRulesTest, AppliesTheSoftwareRulesToCtyDat) {
  const char* const kData =
      "Antarctica:               13:  74:  SA:  -90.00:     0.00:     0.0:  CE9:\n"
      "    LU1Z[73];\n"
      "United States of America: 05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
      "    K,W;\n"
      "Guantanamo Bay:           08:  11:  NA:   20.00:    75.00:     5.0:  KG4:\n"
      "    KG4;\n"
      "Argentina:                13:  14:  SA:  -32.50:    62.13:     3.0:  LU:\n"
      "    AY,LU;\n"
      "South Orkney Islands:     13:  73:  SA:  -60.60:    45.55:     3.0:  VP8/o:\n"
      "    =LU1ZA;\n";
  CtyData data;
  std::string error;
  ASSERT_TRUE(ParseCty(kData, data, error)) << error;
  ASSERT_EQ(data.format, CtyFormat::kDat);
  const CtyResolver resolver(data, false);
  EXPECT_EQ(NameOf(resolver.Resolve("KG4LKY")), "United States of America");
  EXPECT_EQ(NameOf(resolver.Resolve("KG4AB")), "Guantanamo Bay");
  EXPECT_EQ(NameOf(resolver.Resolve("AY0Z")), "Antarctica");
  EXPECT_EQ(NameOf(resolver.Resolve("LU2ZG")), "South Orkney Islands");
}

}  // namespace
}  // namespace quorvane
