#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "clublog/clublog_resolver_fixture.h"
#include "clublog/clublog_rules_test_data.h"

namespace quorvane {
namespace {

class ClublogRulesTest : public ClublogResolverFixture {
 protected:
  void SetUp() override { Load(kClublogRulesTestData); }
};

TEST_F(ClublogRulesTest, SoftwareRulesRefineTheBarePrefixesOnly) {
  const struct {
    const char* call;
    const char* when;
    const char* name;
  } cases[] = {
      // KG4: two letters after it are Guantanamo Bay, anything else the United States.
      {"KG4LKY", "2014-01-01", "UNITED STATES OF AMERICA"},
      {"KG4AB", "2014-01-01", "GUANTANAMO BAY"},
      {"KG4AB/P", "2014-01-01", "GUANTANAMO BAY"},
      {"KG4ABC/P", "2014-01-01", "UNITED STATES OF AMERICA"},
      {"W1AW/KG4", "2014-01-01", "GUANTANAMO BAY"},
      {"KG4NEX", "1970-01-01", "GUANTANAMO BAY"},  // the call's exception, until 1971
      {"KG4NEX", "1972-01-01", "UNITED STATES OF AMERICA"},
      {"KG4WAH", "2012-06-01", "ALASKA"},
      // Argentina's Antarctic calls by the second letter of a Z suffix.
      {"LU1ZA", "2014-01-01", "SOUTH ORKNEY ISLANDS"},
      {"LU1ZC/P", "2014-01-01", "SOUTH SHETLAND ISLANDS"},
      {"AY3ZY", "2014-01-01", "SOUTH SANDWICH ISLANDS"},
      {"AY3ZB", "2014-01-01", "ARGENTINA"},  // Antarctica's letters are for LO-LW only
      {"LU3ZB", "2014-01-01", "ANTARCTICA"},
      {"LU1Z", "2014-01-01", "ANTARCTICA"},
      {"LU1ZAB", "2014-01-01", "ANTARCTICA"},
      {"LU1ZZ", "2014-01-01", "ANTARCTICA"},  // not in the table: the LU1Z prefix's
      {"LU1ZG", "2014-01-01", "ANTARCTICA"},  // the call's exception, against the table
      {"LU1ABC", "2014-01-01", "ARGENTINA"},
      {"AY1ZA", "2014-01-01", ""},  // an invalid operation
      // The islands signed from Reunion until 2007-02-21.
      {"FR5ZQ/G", "1990-01-01", "GLORIOSO ISLAND"},
      {"FR5ZQ/T", "1990-01-01", "TROMELIN ISLAND"},
      {"FR/E/F6ABC", "2000-01-01", "JUAN DE NOVA, EUROPA"},
      {"FR5ZQ/J", "2007-02-20T23:59:59", "JUAN DE NOVA, EUROPA"},
      {"FR5ZQ/J", "2007-02-21", "REUNION ISLAND"},
      {"FR/G/DG4FCD", "1991-06-01", "GLORIOSO ISLAND"},
      {"FR/DG4FCD/G", "1991-06-01", ""},  // FR/DG4FCD is an invalid operation
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameOf(Resolve(c.call, c.when)), c.name) << c.call << " at " << c.when;
  }
  // An answer of a rule carries its entity's own values.
  const ClublogAnswer orkney = Resolve("LU1ZA", "2014-01-01");
  ASSERT_NE(orkney.record, nullptr);
  EXPECT_EQ(orkney.record->adif, 238);
  EXPECT_EQ(orkney.record->continent, "AN");
  EXPECT_EQ(orkney.cqZone, "13");
}

TEST_F(ClublogRulesTest, ReadsTheLocationByTheRecordsOfTheTime) {
  const struct {
    const char* call;
    const char* when;
    const char* name;
  } cases[] = {
      // A call that begins with a slash prefix of the data takes it, in whatever case the data
      // writes it, while it holds.
      {"VQ9/A/BR", "1970-01-01", "ALDABRA"},
      {"VQ9/A", "1970-01-01", "ALDABRA"},
      {"VQ9/A", "1969-05-01", "SEYCHELLES ISLANDS"},  // the call's exception
      {"VQ9/A/X", "1977-06-01", "CHAGOS ISLANDS"},
      {"FO/M/ON4AXU", "2010-01-01", "MARQUESAS ISLANDS"},
      // A call-area digit replaces a number of two digits whole.
      {"R11QRP/8", "2013-08-25", "ASIATIC RUSSIA"},  // its exception
      {"R11QRP/8", "2013-09-10", "ASIATIC RUSSIA"},
      {"UE10RFF/9", "2012-06-24", "ASIATIC RUSSIA"},
      {"R01DTV/1", "2013-01-01", "EUROPEAN RUSSIA"},
      {"SX65AP/5", "2012-06-01", "DODECANESE"},
      // ... and leaves the call's own exception in place.
      {"4L1QRQ/3", "1993-06-01", "EUROPEAN RUSSIA"},
      {"4L1QRQ/3", "1995-06-01", "GEORGIA"},
      // Endings between the parts, and a call that is invalid once its endings are dropped.
      {"KH7XS/P/W4", "2014-01-01", "UNITED STATES OF AMERICA"},
      {"3Y0PI/P", "2000-01-01", ""},
      {"3Y0PI/P", "1994-02-05", "PETER 1 ISLAND"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameOf(Resolve(c.call, c.when)), c.name) << c.call << " at " << c.when;
  }
  EXPECT_EQ(Resolve("KH7XS/P/W4", "2014-01-01").cqZone, "5");  // its zone exception
  EXPECT_EQ(Resolve("3Y0PI/P", "2000-01-01").kind, ClublogAnswerKind::kInvalidOperation);
}

TEST_F(ClublogRulesTest, FlagsWhitelistedAndNotYetExistingEntities) {
  const struct {
    const char* call;
    const char* when;
    const char* name;
    bool whitelistBlocked;
    bool outsideEntityDates;
  } cases[] = {
      {"3Y/ZS6GCM", "2007-12-15", "BOUVET ISLAND", false, false},  // its exception
      {"3Y/ZS6GCM", "2010-01-01", "BOUVET ISLAND", true, false},
      {"3Y1ABC", "1950-01-01", "BOUVET ISLAND", true, false},  // no whitelist_start: always
      {"KH1ABC", "1990-01-01", "BAKER HOWLAND ISLANDS", true, false},
      {"9A1A", "1991-06-25", "CROATIA", false, true},
      {"9A1A", "1991-06-26", "CROATIA", false, false},
      {"FR5ZQ/G", "1959-01-01", "GLORIOSO ISLAND", false, true},
      {"K1ABC", "2014-01-01", "UNITED STATES OF AMERICA", false, false},
  };
  for (const auto& c : cases) {
    const ClublogAnswer answer = Resolve(c.call, c.when);
    EXPECT_EQ(NameOf(answer), c.name) << c.call << " at " << c.when;
    EXPECT_EQ(answer.whitelistBlocked, c.whitelistBlocked) << c.call << " at " << c.when;
    EXPECT_EQ(answer.outsideEntityDates, c.outsideEntityDates) << c.call << " at " << c.when;
  }
}

}  // namespace
}  // namespace quorvane
