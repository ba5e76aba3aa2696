#include "command_line/command_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/stream_text.h"

namespace quorvane::command_line {
namespace {

// The help texts' list of places: the current directory's copy, then the user's and the
// installed one on lines of their own, every control in a path shown as a glyph.
TEST(DataSearchTextTest, ListsThePlacesOnIndentedLines) {
  platform::DataSearch search;
  EXPECT_EQ(DataSearchText(search, "cty.csv", "  "), "cty.csv");
  search.installedFolder = "/usr/share/quorvane";
  EXPECT_EQ(DataSearchText(search, "cty.csv", "  "),
            "cty.csv,\n  else /usr/share/quorvane/cty.csv");
  search.userFolder = "/home/op/.local/share/quorvane";
  EXPECT_EQ(DataSearchText(search, "cty.csv", "    "),
            "cty.csv,\n    else the newer of /home/op/.local/share/quorvane/cty.csv\n"
            "    and /usr/share/quorvane/cty.csv");

  search.userFolder = "/home/\x1b[2Jop";
  const std::string text = DataSearchText(search, "cty.csv", "  ");
  std::string shown;
  platform::AppendShownStreamText(shown, search.userFolder + "/cty.csv");
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
  EXPECT_NE(text.find("else the newer of " + shown + "\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace quorvane::command_line
