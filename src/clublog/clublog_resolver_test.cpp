#include "clublog/clublog_resolver.h"

#include <gtest/gtest.h>

#include <string>

#include "clublog/clublog_resolver_fixture.h"
#include "clublog/clublog_test_data.h"

namespace quorvane {
namespace {

class ClublogResolverTest : public ClublogResolverFixture {
 protected:
  void SetUp() override { Load(kClublogTestData); }
};

TEST_F(ClublogResolverTest, AnswersTheEntityOfTheTime) {
  const struct {
    const char* call;
    const char* when;
    const char* name;
  } cases[] = {
      // Prefixes change hands: a deleted entity answers for its own time, up to its last second.
      {"OK1ABC", "1990-06-01", "CZECHOSLOVAKIA"},
      {"OK1ABC", "1992-12-31T23:59:59", "CZECHOSLOVAKIA"},
      {"OK1ABC", "1993-01-01", "CZECH REPUBLIC"},
      {"OM3ABC", "1992-06-01", "CZECHOSLOVAKIA"},
      {"OM3ABC", "2014-01-01", "SLOVAK REPUBLIC"},
      {"Y21ABC", "1985-06-01", "GERMAN DEMOCRATIC REPUBLIC"},
      {"Y21ABC", "1990-10-03", "FEDERAL REPUBLIC OF GERMANY"},
      {"Y21ABC", "1970-01-01", ""},
      {"DL1ABC", "1973-09-16T23:59", "GERMANY"},
      {"DL1ABC", "1973-09-17", "FEDERAL REPUBLIC OF GERMANY"},
      // A dated exception holds within its range only, both ends included.
      {"4Y1CAO", "2007-05-17", "CANADA"},
      {"4Y1CAO", "2007-05-20T23:59:59", "CANADA"},
      {"4Y1CAO", "2007-05-21", ""},
      {"3C3EUP", "1950-01-01", "CANADA"},
      {"VK0AE", "1985-06-01", "ANTARCTICA"},
      {"VK0AE", "1989-06-01", "MACQUARIE ISLAND"},
      // Open ranges, and a range whose start lies after its end, which holds at no time.
      {"F5OPEN", "1900-01-01", "FRANCE"},
      {"F5OPEN", "2000-01-01", "CANADA"},
      {"F5OPEN", "9999-12-31", "CANADA"},
      {"F5CLOSED", "1900-01-01", "CANADA"},
      {"F5CLOSED", "2000-01-01T23:59:59", "CANADA"},
      {"F5CLOSED", "2000-01-02", "FRANCE"},
      {"F5BACKWARDS", "2000-06-01", "FRANCE"},
      // Invalid operations give nothing, and win over an exception of the same time.
      {"3Y0PI", "1994-01-31", ""},
      {"3Y0PI", "1994-02-10", ""},
      {"3Y0PI", "1994-02-17", ""},
      {"S21NQ", "1991-08-01", ""},
      {"VK0AE", "1999-06-01", ""},
      {"F5BOTH", "2005-05-31", "CANADA"},
      {"F5BOTH", "2005-06-15", ""},
      {"F5BOTH", "2005-07-01", "CANADA"},
      {"X51AB", "2014-01-01", ""},
      // The mobile endings come before the exceptions; Club Log's own mobile prefix too.
      {"4Y1CAO/MM", "2007-05-18", "Maritime Mobile"},
      {"F5OPEN/AM", "2007-05-18", "Aeronautical Mobile"},
      {"VE0ABC", "2014-01-01", "Maritime Mobile"},
      // The portable rules of the cty engine, against the prefixes of the time.
      {"OK/DL1ABC", "1991-01-01", "CZECHOSLOVAKIA"},
      {"DL1ABC/OK", "1994-01-01", "CZECH REPUBLIC"},
      {"DL1ABC/P", "2014-01-01", "FEDERAL REPUBLIC OF GERMANY"},
      {"KH6ABC", "1940-01-01", "AMERICAN SAMOA"},
      {"KH6ABC/4", "2014-01-01", "UNITED STATES OF AMERICA"},
      {"KL7ABC/4", "2014-01-01", "UNITED STATES OF AMERICA"},
      {"KC4AAA/P", "2014-01-01", "UNITED STATES OF AMERICA"},
      {"KC4AAA/QRP", "2014-01-01", "ANTARCTICA"},
      {"KC4AAA/4", "2014-01-01", "UNITED STATES OF AMERICA"},
      {"", "2014-01-01", ""},
      {"//", "2014-01-01", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameOf(Resolve(c.call, c.when)), c.name) << c.call << " at " << c.when;
  }
}

TEST_F(ClublogResolverTest, GivesTheRecordsOwnValuesAndTheZoneException) {
  const ClublogAnswer deleted = Resolve("OK1ABC", "1990-01-01");
  ASSERT_EQ(deleted.kind, ClublogAnswerKind::kEntity);
  ASSERT_NE(deleted.entity, nullptr);
  EXPECT_EQ(deleted.entity->adif, 218);
  EXPECT_EQ(deleted.entity->prefix, "OK/D");
  EXPECT_TRUE(deleted.entity->deleted);

  const ClublogAnswer macquarie = Resolve("VK0AE", "1989-06-01");
  EXPECT_EQ(macquarie.record->adif, 153);
  EXPECT_EQ(macquarie.cqZone, "30");
  EXPECT_EQ(macquarie.record->continent, "OC");
  EXPECT_EQ(macquarie.record->longitude, "158.80");

  EXPECT_EQ(Resolve("VE8EV", "2014-01-01").cqZone, "1");
  EXPECT_EQ(Resolve("VE8EW", "2014-01-01").cqZone, "5");
  EXPECT_EQ(Resolve("WB1CBY/VE8", "1993-05-31").cqZone, "1");
  EXPECT_EQ(Resolve("WB1CBY/VE8", "1993-05-31T00:00:01").cqZone, "5");
  EXPECT_EQ(NameOf(Resolve("WB1CBY/VE8", "1993-05-15")), "CANADA");

  EXPECT_EQ(Resolve("3Y0PI", "1994-02-17").kind, ClublogAnswerKind::kInvalidOperation);
  EXPECT_EQ(Resolve("X51AB", "1994-02-17").kind, ClublogAnswerKind::kInvalidOperation);
  EXPECT_EQ(Resolve("QQ1ABC", "1994-02-17").kind, ClublogAnswerKind::kUnresolved);
}

}  // namespace
}  // namespace quorvane
