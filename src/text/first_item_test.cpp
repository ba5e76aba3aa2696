#include "text/first_item.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace quorvane {
namespace {

// The dialogue's own cases (quotes, commas, spaces, code-page conversion) are tested through
// FirstInputItem; these are the corners where only U+0020, the first double quote and the
// first comma count.
TEST(FirstItemTest, OnlySpacesQuotesAndCommasDelimit) {
  const struct {
    std::u16string line;
    std::u16string item;
  } cases[] = {
      {u"\tdl ", u"\tdl"},   {u"\u3000dl", u"\u3000dl"}, {u"k\"w, x", u"k\"w"},
      {u"\"a,b\"c", u"a,b"}, {u" \" dl \" ", u" dl "},   {u"dl  ,", u"dl"},
      {u" ,", u""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(FirstItem(cases[i].line), cases[i].item) << "case " << i;
  }
}

// The byte form must give, for ASCII lines, exactly the item the UTF-16 form gives.
TEST(FirstItemTest, TheByteFormAgreesOnAsciiLines) {
  for (const std::string_view line :
       {"  dl1abc , g4", "\"k w", "\"a,b\"c", " ,", "", "   ", "vk9x", "\t dl ,x", "\"\""}) {
    const std::u16string wide(line.begin(), line.end());
    const std::u16string_view wideItem = FirstItem(wide);
    EXPECT_EQ(std::u16string(wideItem),
              std::u16string(FirstItem(line).begin(), FirstItem(line).end()))
        << line;
  }
}

}  // namespace
}  // namespace quorvane
