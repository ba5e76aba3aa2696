#include "command_line/argument_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane::command_line {
namespace {

using ::testing::ElementsAreArray;

struct Parsed {
  bool help = false;
  bool fields = false;
  bool cty = false;
  std::string ctyFile;
  std::string output;
  std::vector<std::string> operands;
  ParseResult result;
};

// A command with each kind of option; --cty takes the next word when it has a '.'.
Parsed ParseAll(const std::vector<std::string>& arguments) {
  Parsed parsed;
  ArgumentParser parser;
  parser.Flag("help", 'h', parsed.help).EndsParse();
  parser.Flag("fields", 0, parsed.fields);
  parser.Value("output", 'o', parsed.output);
  parser.OptionalValue("cty", 0, parsed.cty, parsed.ctyFile,
                       [](const std::string& word) { return word.find('.') != std::string::npos; });
  parsed.result = parser.Parse(arguments, parsed.operands);
  return parsed;
}

TEST(ArgumentParserTest, ReadsTheGnuForms) {
  const struct {
    std::vector<std::string> arguments;
    std::string output;
    std::string ctyFile;
    std::vector<std::string> operands;
  } cases[] = {
      {{"-oout.adi", "a"}, "out.adi", "", {"a"}},
      {{"-o", "out.adi", "a"}, "out.adi", "", {"a"}},
      {{"--output=x", "a"}, "x", "", {"a"}},
      {{"a", "--output", "x", "b"}, "x", "", {"a", "b"}},
      {{"--out", "x"}, "x", "", {}},  // a unique abbreviation
      {{"--cty", "cty.csv", "dl"}, "", "cty.csv", {"dl"}},
      {{"--cty", "dl"}, "", "", {"dl"}},
      {{"--cty", "-", "dl"}, "", "", {"-", "dl"}},
      {{"--cty=nodot", "dl"}, "", "nodot", {"dl"}},
      {{"--cty", "--fields", "a.b"}, "", "", {"a.b"}},
      {{"a", "--", "--fields", "-o", "-"}, "", "", {"a", "--fields", "-o", "-"}},
      {{"", "-"}, "", "", {"", "-"}},
  };
  for (const auto& c : cases) {
    const Parsed parsed = ParseAll(c.arguments);
    const std::string what = ::testing::PrintToString(c.arguments);
    EXPECT_TRUE(parsed.result.ok) << what << ": " << parsed.result.problem;
    EXPECT_EQ(parsed.output, c.output) << what;
    EXPECT_EQ(parsed.ctyFile, c.ctyFile) << what;
    EXPECT_THAT(parsed.operands, ElementsAreArray(c.operands)) << what;
  }
}

TEST(ArgumentParserTest, NamesWhatIsWrong) {
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"a", "-o"}, "-o needs a value"},
      {{"--output"}, "--output needs a value"},
      {{"--output="}, "--output needs a value"},
      {{"--cty="}, "--cty needs a value"},
      {{"--fields=yes"}, "--fields takes no value"},
  };
  for (const auto& c : cases) {
    const Parsed parsed = ParseAll(c.arguments);
    EXPECT_FALSE(parsed.result.ok) << c.problem;
    EXPECT_EQ(parsed.result.problem, c.problem);
  }
}

// --help answers whatever follows it; before it, a wrong option is still wrong.
TEST(ArgumentParserTest, HelpEndsTheParse) {
  EXPECT_TRUE(ParseAll({"a", "--help", "--bogus"}).result.ok);
  EXPECT_TRUE(ParseAll({"-h", "-o"}).help);
  EXPECT_FALSE(ParseAll({"--bogus", "-h"}).result.ok);
}

TEST(ArgumentParserTest, AValueHandlerRefusesWithItsOwnWords) {
  ArgumentParser parser;
  parser.Value("fields", 0, [](const std::string& list, std::string& problem) {
    problem = "--fields: no such field " + list;
    return false;
  });
  std::vector<std::string> operands;
  const ParseResult result = parser.Parse({"--fields", "STATE"}, operands);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.problem, "--fields: no such field STATE");
}

}  // namespace
}  // namespace quorvane::command_line
