#include "callsign/call_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

TEST(CallTextTest, TrimsAndUpperCases) {
  EXPECT_EQ(CallText("dl1abc"), "DL1ABC");
  EXPECT_EQ(CallText(" \t\r\n\v\fw1aw/p \r\n"), "W1AW/P");
  EXPECT_EQ(CallText("Ve3/G4abc/M"), "VE3/G4ABC/M");
}

TEST(CallTextTest, RefusesWhatIsNoCall) {
  const std::string withNul("DL1\0ABC", 7);
  for (const std::string& bytes :
       {std::string(), std::string(" \t "), std::string("DL1ABC W1AW"), std::string("DL1\tABC"),
        withNul,
        std::string("DL1\x1b"
                    "ABC"),
        std::string("DL1\x7f"),
        std::string("D\xc3\x9c"
                    "1A"),
        std::string("\xff"), std::string("<CALL:6>DL1ABC"), std::string("DL1ABC<EOR>")}) {
    EXPECT_EQ(CallText(bytes), "") << bytes;
  }
}

}  // namespace
}  // namespace quorvane
