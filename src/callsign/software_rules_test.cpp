#include "callsign/software_rules.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(SoftwareRulesTest, Kg4ByTheLengthOfTheSuffix) {
  const struct {
    const char* call;
    int adif;
  } cases[] = {
      {"KG4AB", 105},  {"KG4LKY", 291},  {"KG4A", 291}, {"KG4ABCD", 291},
      {"KG44WW", 105}, {"KG44ABC", 291}, {"KG4", 0},    {"KG5AB", 0},
      {"K4AB", 0},     {"KG4A/B", 0},    {"KG4A1", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Kg4RuleEntity(c.call), c.adif) << c.call;
}

TEST(SoftwareRulesTest, ArgentineAntarcticCallsByTheirZSuffix) {
  const struct {
    const char* call;
    int adif;
  } cases[] = {
      // The published table, a letter of each entity, on each prefix the rule names.
      {"LU1ZA", 238},
      {"LO0ZG", 238},
      {"LW9ZM", 238},
      {"AY5ZY", 240},
      {"AZ2ZC", 241},
      {"LU3ZI", 241},
      {"LU4ZO", 241},
      {"LP7ZS", 241},
      {"LT1ZT", 241},
      {"LU1ZB", 13},
      {"LU1ZX", 13},
      {"AY3ZB", 0},  // Antarctica's letters are published for LO-LW only
      {"AZ3ZX", 0},
      {"AY3Z", 13},
      // A lone Z and three letters after it: Antarctica.
      {"LU1Z", 13},
      {"LU1ZAB", 13},
      // Outside the rule: ZZ, longer suffixes, other letters, other prefixes, two digits.
      {"LU1ZZ", 0},
      {"LU1ZABC", 0},
      {"LU1AZ", 0},
      {"LX1ZA", 0},
      {"LN1ZA", 0},
      {"L21ZA", 0},
      {"LU12ZA", 0},
      {"LU1Z1", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ArgentineAntarcticRuleEntity(c.call), c.adif) << c.call;
}

TEST(SoftwareRulesTest, TaafIslandsSignedFromReunion) {
  const struct {
    const char* call;
    int adif;
  } cases[] = {
      {"FR/E/F6ABC", 124}, {"FR/G/DG4FCD", 99}, {"FR/J/F6ABC", 124}, {"FR/T/F6KDF", 276},
      {"FR5ZQ/G", 99},     {"FR/DG4FCD/G", 99}, {"FR5ZQ", 0},        {"FR5ZQ/P", 0},
      {"FR/G", 99},        {"G/FR5ZQ", 0},      {"F6ABC/G", 0},      {"FRA/G", 0},
      {"FR5ZQ/G/T", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TaafRuleEntity(c.call), c.adif) << c.call;
}

}  // namespace
}  // namespace quorvane
