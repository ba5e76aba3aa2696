#include "update_command/data_changes.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

CtyData Parse(const char* text) {
  CtyData data;
  std::string error;
  EXPECT_TRUE(ParseCty(text, data, error)) << error;
  return data;
}

TEST(DataChanges, TellsEntitiesPrefixesAndCallsThatCameAndWent) {
  const CtyData before = Parse(
      "1A,Sov Mil Order of Malta,246,EU,15,28,41.90,-12.43,-1.0,1A;\n"
      "3A,Monaco,260,EU,14,27,43.73,-7.40,-1.0,3A =3A/4Z5KJ/LH =VER20260101;\n"
      "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,3B8;\n");
  const CtyData after = Parse(
      "1A,Sov Mil Order of Malta,246,EU,15,28,41.90,-12.43,-1.0,1A;\n"
      "3A,Monaco,260,EU,14,27,43.73,-7.40,-1.0,3A 3A0(15) =3A/4Z5KJ/LH =VER20260601;\n"
      "3B6,Agalega & St. Brandon,4,AF,39,53,-10.45,-56.67,-4.0,3B6 3B7;\n");
  EXPECT_EQ(CtyChanges(&before, after),
            "  entities: 3, 1 added (3B6 Agalega & St. Brandon), 1 removed (3B8 Mauritius)\n"
            "  prefixes: 3 added, 1 removed\n"
            "  exact calls: 1 added, 1 removed\n");
  // A first install has nothing to compare with: everything is added.
  EXPECT_EQ(CtyChanges(nullptr, before),
            "  entities: 3, 3 added (1A Sov Mil Order of Malta, 3A Monaco, 3B8 Mauritius), 0 "
            "removed\n"
            "  prefixes: 3 added, 0 removed\n"
            "  exact calls: 2 added, 0 removed\n");
}

}  // namespace
}  // namespace quorvane
