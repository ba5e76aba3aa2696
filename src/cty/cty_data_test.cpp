#include "cty/cty_data.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// The same two entities in both forms; the cty.dat one spreads a list over two lines and
// carries no DXCC numbers.
constexpr const char* kCsv =
    "*IT9,Sicily,248,EU,15,28,37.50,-14.00,-1.0,IB9 IT9 =IT9ACJ/I/BO;\r\n"
    "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K =N2NL/MM(7) "
    "KH6<21.0/157.0>{OC}~10.0~ AA0(4)[7];\r\n";
constexpr const char* kDat =
    "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
    "    IB9,IT9,=IT9ACJ/I/BO;\n"
    "United States:             5:   8:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    AA,K,=N2NL/MM(7),\n"
    "    KH6<21.0/157.0>{OC}~10.0~,AA0(4)[7];\n";

TEST(CtyDataTest, BothFormsGiveTheSameEntities) {
  for (const char* text : {kCsv, kDat}) {
    CtyData data;
    std::string error;
    ASSERT_TRUE(ParseCty(text, data, error)) << error;
    const bool csv = text == kCsv;
    SCOPED_TRACE(csv ? "cty.csv" : "cty.dat");
    EXPECT_EQ(data.format, csv ? CtyFormat::kCsv : CtyFormat::kDat);
    ASSERT_EQ(data.entities.size(), 2u);

    const CtyEntity& sicily = data.entities[0];
    EXPECT_TRUE(sicily.waeOnly);
    EXPECT_EQ(sicily.primaryPrefix, "IT9");
    EXPECT_EQ(sicily.name, "Sicily");
    EXPECT_EQ(sicily.dxcc, csv ? "248" : "");
    EXPECT_EQ(sicily.latitude, "37.50");
    EXPECT_EQ(sicily.longitude, "-14.00");
    EXPECT_EQ(sicily.utcOffset, "-1.0");
    ASSERT_EQ(sicily.prefixes.size(), 3u);
    EXPECT_TRUE(sicily.prefixes[2].exactCall);
    EXPECT_EQ(sicily.prefixes[2].text, "IT9ACJ/I/BO");

    const CtyEntity& us = data.entities[1];
    EXPECT_FALSE(us.waeOnly);
    EXPECT_EQ(us.line, csv ? 2 : 3);
    EXPECT_EQ(us.continent, "NA");
    EXPECT_EQ(us.cqZone, "5");
    EXPECT_EQ(us.ituZone, "8");
    ASSERT_EQ(us.prefixes.size(), 5u);
    EXPECT_EQ(us.prefixes[2].text, "N2NL/MM");
    EXPECT_EQ(OverridesOf(us.prefixes[2]).cqZone, "7");
    EXPECT_EQ(OverridesOf(us.prefixes[2]).ituZone, "");
    const CtyOverrides hawaii = OverridesOf(us.prefixes[3]);
    EXPECT_EQ(us.prefixes[3].text, "KH6");
    EXPECT_FALSE(us.prefixes[3].exactCall);
    EXPECT_EQ(hawaii.latitude, "21.0");
    EXPECT_EQ(hawaii.longitude, "157.0");
    EXPECT_EQ(hawaii.continent, "OC");
    EXPECT_EQ(hawaii.utcOffset, "10.0");
    EXPECT_EQ(OverridesOf(us.prefixes[4]).cqZone, "4");
    EXPECT_EQ(OverridesOf(us.prefixes[4]).ituZone, "7");
  }
}

TEST(CtyDataTest, RejectsMalformedDataNamingTheLine) {
  const std::string header = "Mauritius:  39:  53:  AF:  -20.35:  -57.50:  -4.0:  3B8:\n";
  const struct {
    const char* what;
    std::string input;
    const char* error;
  } cases[] = {
      {"dat list never ends", header + "    3B8,\n",
       "line 2: not cty.dat data: "
       "the prefix list does not end with ';'"},
      {"dat header cut short", "Mauritius:  39:  53:  AF:  -20.35:\n    3B8;\n",
       "line 1: not cty.dat data: 5 ':'-ended fields where a cty.dat entity has 8"},
      {"dat bad override", header + "    3B8,\n    3B9{XX};\n",
       "line 3: not cty.dat data: '3B9{XX}' is no prefix or call"},
      {"dat zone", "Mauritius:  39:  99:  AF:  -20.35:  -57.50:  -4.0:  3B8:\n    3B8;\n",
       "line 1: not cty.dat data: CQ zone or ITU zone out of range"},
      {"csv line after dat", header + "    3B8;\n3B9,Rodriguez,207,AF,39,53,1,1,1,3B9;\n",
       "line 3: not cty.dat data: 0 ':'-ended fields where a cty.dat entity has 8"},
      {"blank", " \r\n\n", "no entities: not cty.csv data"},
      {"latin-1 name", "3B8,Maurice \xE9le,165,AF,39,53,-20.35,-57.50,-4.0,3B8;\n",
       "line 1: not cty.csv data: a name is not UTF-8 text"},
      {"C1 control in a name", "3B8,Mauri\xC2\x9Btius,165,AF,39,53,-20.35,-57.50,-4.0,3B8;\n",
       "line 1: not cty.csv data: control character in a name"},
      {"escape in a name", header.substr(0, 4) + "\x1B" + header.substr(4) + "    3B8;\n",
       "line 1: not cty.dat data: control character in a name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CtyData data;
    data.entities.resize(1);
    std::string error;
    EXPECT_FALSE(ParseCty(c.input, data, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(data.entities.size(), 1u);
  }
}

// The two forms follow one rule on what is around the data: a byte-order mark before it, blanks
// after an entity's ';' and a Ctrl-Z that ends the file are all nothing.
TEST(CtyDataTest, WhatIsAroundTheDataIsOneRuleForBothForms) {
  const std::string csv = "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,3B8;";
  const std::string dat = "Mauritius:  39:  53:  AF:  -20.35:  -57.50:  -4.0:  3B8:\n    3B8;";
  for (const std::string& form : {csv, dat}) {
    for (const std::string& text : {"\xEF\xBB\xBF" + form + "\r\n", form + "  \t\r\n",
                                    form + "\r\n\x1A", form + "\x1Ajunk"}) {
      CtyData data;
      std::string error;
      ASSERT_TRUE(ParseCty(text, data, error)) << error;
      ASSERT_EQ(data.entities.size(), 1u);
      EXPECT_EQ(data.entities[0].name, "Mauritius");
      EXPECT_EQ(data.entities[0].prefixes.size(), 1u);
    }
  }
}

}  // namespace
}  // namespace quorvane
