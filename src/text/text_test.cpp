#include "text/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using namespace std::string_literals;

std::vector<Text> Split(std::string_view text, std::string_view delimiter, std::int32_t lower,
                        std::int32_t upper) {
  FieldArray fields(lower, upper);
  SplitFields(text, delimiter, fields);
  std::vector<Text> out;
  for (std::int32_t i = lower; i <= upper; ++i)
    out.push_back(fields.Get(i));
  return out;
}

TEST(CountFieldsTest, CountsNonOverlappingOccurrencesPlusOne) {
  struct Case {
    std::string text, delimiter;
    std::int32_t count;
  } cases[] = {
      {"", " ", 1},         {"DL", " ", 1},        {"DL ", " ", 2},   {" DL", " ", 2},
      {"K KH6  W", " ", 4}, {"a\tb\tc", "\t", 3},  {"aaaa", "aa", 3}, {"aaa", "aa", 2},
      {"x", "", 1},         {"a\0b\0"s, "\0"s, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountFields(c.text, c.delimiter), c.count) << '"' << c.text << '"';
  }
}

TEST(SplitFieldsTest, FillsElementsInOrderFromTheLowerBound) {
  EXPECT_EQ(Split("a\tb\tc", "\t", 1, 8), (std::vector<Text>{"a", "b", "c", "", "", "", "", ""}));
  EXPECT_EQ(Split("1\t2\t3\t4\t5\t6\t7\t8\t9\t10", "\t", 1, 8),
            (std::vector<Text>{"1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(Split("K KH6  W", " ", 1, 4), (std::vector<Text>{"K", "KH6", "", "W"}));
  EXPECT_EQ(Split(" A ", " ", 1, 3), (std::vector<Text>{"", "A", ""}));
  EXPECT_EQ(Split("", " ", 1, 1), (std::vector<Text>{""}));
  EXPECT_EQ(Split("\"a\tb\"", "\t", 1, 2), (std::vector<Text>{"\"a", "b\""}));
  EXPECT_EQ(Split("aXYbXYc", "XY", -1, 1), (std::vector<Text>{"a", "b", "c"}));
}

TEST(SplitFieldsTest, OverwritesEveryElement) {
  FieldArray fields(1, 3);
  SplitFields("a\tb\tc", "\t", fields);
  SplitFields("z", "\t", fields);
  EXPECT_EQ(fields.Get(1), "z");
  EXPECT_EQ(fields.Get(2), "");
  EXPECT_EQ(fields.Get(3), "");
}

TEST(FieldArrayTest, OutOfBoundsReadsEmptyAndWritesNothing) {
  FieldArray fields(1, 2);
  fields.Set(0, "x");
  fields.Set(3, "y");
  fields.Set(2, "b");
  EXPECT_EQ(fields.Get(0), "");
  EXPECT_EQ(fields.Get(3), "");
  EXPECT_EQ(fields.Get(2), "b");
}

TEST(RemoveCharsTest, DropsEveryWholeOccurrence) {
  struct Case {
    std::string text, pattern, result;
  } cases[] = {
      {"\"Land\"", "\"", "Land"},
      {"St. \"Paul\" Is", "\"", "St. Paul Is"},
      {"no quotes", "\"", "no quotes"},
      {"abcabc", "bc", "aa"},
      {"ab", "abc", "ab"},
      {"ab", "", "ab"},
      {"", "\"", ""},
      {"a\0b"s, "\0"s, "ab"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RemoveChars(c.text, c.pattern), c.result) << c.text;
}

TEST(UpperCaseTest, MapsThroughTheFixedTable) {
  EXPECT_EQ(UpperCase("dl1abc/p xyz"), "DL1ABC/P XYZ");
  EXPECT_EQ(UpperCase("AZaz09`{@["), "AZAZ09`{@[");
  const std::string from = "\x81\x82\x84\x86\x87\x94\xA4\xE9\x80\xFF"s;
  const std::string to = "\x9A\x90\x8E\x8F\x80\x99\xA5\xE9\x80\xFF"s;
  EXPECT_EQ(UpperCase(from), to);
  EXPECT_EQ(UpperCase("a\0b"s), "A\0B"s);
}

TEST(MidTextTest, TakesAtMostLengthBytesFromStart) {
  const std::string forty(40, 'x');
  EXPECT_EQ(MidText("DL1", 1, 10), "DL1");
  EXPECT_EQ(MidText(forty, 1, 29), std::string(29, 'x'));
  EXPECT_EQ(MidText("ABCDE", 2, 3), "BCD");
  EXPECT_EQ(MidText("ABCDE", 4, 99), "DE");
  EXPECT_EQ(MidText("ABC", 4, 1), "");
  EXPECT_EQ(MidText("ABC", 1, 0), "");
  EXPECT_EQ(MidText("", 1, 5), "");
}

TEST(CompareTextTest, ComparesBytesUnsignedAndShorterFirst) {
  EXPECT_EQ(CompareText("AB", "AB"), 0);
  EXPECT_LT(CompareText("A", "AB"), 0);
  EXPECT_GT(CompareText("AB", "A"), 0);
  EXPECT_GT(CompareText("x", ""), 0);
  EXPECT_EQ(CompareText("", ""), 0);
  EXPECT_NE(CompareText("ab", "AB"), 0);
  EXPECT_GT(CompareText("\xE9", "z"), 0);  // 0xE9 is above 'z' when unsigned
  EXPECT_LT(CompareText("a\0"s, "a\x01"s), 0);
}

TEST(TextToNumberTest, ReadsDecimalAndRadixForms) {
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {" 340", 340},
      {"", 0},
      {"   ", 0},
      {"12abc", 12},
      {"\t\r\n 7", 7},
      {"&H1F", 31},
      {"&h1f", 31},
      {"&O17", 15},
      {"&Q17", 15},
      {"&17", 15},
      {"&B101", 5},
      {"&H", 0},
      {"-5", -5},
      {"+2.5", 2.5},
      {"2.5.1", 2.5},
      {".5", 0.5},
      {"1E3", 1000},
      {"1d2", 100},
      {"25e-1", 2.5},
      {"1e", 1},
      {"abc", 0},
      {"-", 0},
      {"1 2", 1},
      {"0.000", 0},
      // Digits after the 18th count as zeros.
      {"1234567890123456789", 1234567890123456780.0},
      {"0.1234567890123456789", 0.123456789012345678},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(TextToNumber(c.text), c.value) << c.text;
}

TEST(TextToNumberTest, CapsTheExponent) {
  EXPECT_TRUE(std::isinf(TextToNumber("1e99999999999999999999")));
  EXPECT_EQ(TextToNumber("1e-99999999999999999999"), 0.0);
  EXPECT_EQ(TextToNumber("0e99999"), 0.0);
}

TEST(NumberToTextTest, WritesSignByteThenDigits) {
  struct Case {
    double value;
    std::string text;
  } cases[] = {
      {0, " 0"},     {1, " 1"},   {340, " 340"}, {-5, "-5"},
      {641, " 641"}, {53, " 53"}, {-0.0, " 0"},  {999999999999999, " 999999999999999"},
      {2.5, " 2.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberToText(c.value), c.text) << c.value;
}

TEST(NumberRoundTripTest, CountTextReadsBackAsItsNumber) {
  for (double v : {0.0, 1.0, 340.0, 641.0, 123456789012345.0}) {
    EXPECT_EQ(TextToNumber(NumberToText(v)), v);
  }
}

TEST(RoundToInt32Test, RoundsHalfToEvenAndClamps) {
  EXPECT_EQ(RoundToInt32(2.5), 2);
  EXPECT_EQ(RoundToInt32(3.5), 4);
  EXPECT_EQ(RoundToInt32(-2.5), -2);
  EXPECT_EQ(RoundToInt32(2.4999), 2);
  EXPECT_EQ(RoundToInt32(1e300), 2147483647);
  EXPECT_EQ(RoundToInt32(-1e300), -2147483647 - 1);
  EXPECT_EQ(RoundToInt32(std::nan("")), 0);
}

TEST(CharTextTest, GivesOneByteOfTheCodeModulo256) {
  EXPECT_EQ(CharText(9), "\t");
  EXPECT_EQ(CharText(34), "\"");
  EXPECT_EQ(CharText(0), "\0"s);
  EXPECT_EQ(CharText(256 + 65), "A");
}

}  // namespace
}  // namespace quorvane
