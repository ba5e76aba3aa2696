#include "command_line/command_text.h"
#include "lookup_command/lookup_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cty/cty_test_data.h"
#include "platform/stream_text.h"
#include "testing/memory_streams.h"
#include "testing/source_tree.h"
#include "testing/temp_directory.h"

namespace quorvane {
namespace {

// The same entities of the test data in cty.dat's form (no DXCC numbers there).
constexpr const char* kDat =
    "Hawaii:  31:  61:  OC:  21.12:  157.48:  10.0:  KH6:\n"
    "    AH6,KH6,NH6,WH6;\n"
    "United States:  5:  8:  NA:  37.60:  91.87:  5.0:  K:\n"
    "    AA,K,N,W,K0(4)[7],\n"
    "    W0(4)[7],=N2NL/MM(7);\n";

class CtyCommandTest : public ::testing::Test {
 protected:
  int Run(const std::vector<std::string>& arguments) {
    streams_ = MemoryStreams();
    return RunLookupCommand(arguments, streams_, {});
  }
  std::string Lookup(std::vector<std::string> arguments) {
    EXPECT_EQ(Run(arguments), command_line::kExitOk);
    EXPECT_EQ(streams_.errors, "");
    return streams_.output;
  }

  TempDirectory dir_;
  std::string csv_ = dir_.Write("cty.csv", kCtyTestData);
  std::string dat_ = dir_.Write("cty.dat", kDat);
  MemoryStreams streams_;
};

TEST_F(CtyCommandTest, EachEntryGivesOneLine) {
  // The entry rules as in the prefix mode: first item, quotes, upper case; empty ones are
  // passed over.
  EXPECT_EQ(
      Lookup({"--cty", csv_, "s53bb/3", " kh6abc/4, x", "\"3d2rr/p\"", "k1abc/mm", "k1abc/am", "qq",
              "", "  , w1aw"}),
      StreamLines({"s53bb/3\tSlovenia", " kh6abc/4, x\tUnited States", "\"3d2rr/p\"\tRotuma Island",
                   "k1abc/mm\tMaritime Mobile", "k1abc/am\tAeronautical Mobile", "qq\t"}));
  // Text that is no call resolves to nothing, as in every other way a call comes in.
  EXPECT_EQ(Lookup({"--cty", csv_, "s53bb<", "--fields", "s53bb<x"}),
            StreamLines({"s53bb<\t\t\t\t\t\t\t\t\t", "s53bb<x\t\t\t\t\t\t\t\t\t"}));
  EXPECT_EQ(Lookup({"--cty=" + csv_, "it9abc"}), StreamLines({"it9abc\tItaly"}));
  EXPECT_EQ(Lookup({"--wae", "--cty", csv_, "it9abc"}), StreamLines({"it9abc\tSicily"}));
  EXPECT_NE(Lookup({"--wae", "--cty", csv_, "--format=csv", "it9abc"}).find("it9abc,248,Sicily,"),
            std::string::npos);

  streams_ = MemoryStreams();
  streams_.input = "W1AW\r\n\nvp2v/aa7v\n4U1UN";
  EXPECT_EQ(RunLookupCommand({"--cty", csv_}, streams_, {}), command_line::kExitOk);
  EXPECT_EQ(streams_.output,
            StreamLines({"W1AW\tUnited States", "vp2v/aa7v\tBritish Virgin Islands",
                         "4U1UN\tUnited Nations HQ"}));
}

TEST_F(CtyCommandTest, FieldsCarryTheOverridesAndLineUp) {
  // Longitude East-positive, whatever the file's own sign.
  const std::string w0 = "w0abc\tK\tUnited States\t291\tNA\t4\t7\t37.60\t-91.87\t5.0";
  const std::string n2nl = "N2NL/MM\tK\tUnited States\t291\tNA\t7\t8\t37.60\t-91.87\t5.0";
  const std::string hawaii = "kh6/\tKH6\tHawaii\t110\tOC\t31\t61\t21.12\t-157.48\t10.0";
  EXPECT_EQ(Lookup({"--fields", "--cty", csv_, "w0abc", "N2NL/MM", "kh6/", "x/mm", "qq"}),
            StreamLines({w0, n2nl, hawaii, "x/mm\t\tMaritime Mobile\t0\t\t\t\t\t\t",
                         "qq\t\t\t\t\t\t\t\t\t"}));
  // cty.dat gives the same, without the DXCC numbers it does not have.
  EXPECT_EQ(Lookup({"--fields", "--cty", dat_, "w0abc", "N2NL/MM", "kh6/"}),
            StreamLines({"w0abc\tK\tUnited States\t\tNA\t4\t7\t37.60\t-91.87\t5.0",
                         "N2NL/MM\tK\tUnited States\t\tNA\t7\t8\t37.60\t-91.87\t5.0",
                         "kh6/\tKH6\tHawaii\t\tOC\t31\t61\t21.12\t-157.48\t10.0"}));
}

TEST_F(CtyCommandTest, BadDataOrOptionsEndTheRun) {
  const std::string bad = dir_.Write("bad.csv", "K,United States,291,NA,5,8,37.60,91.87,5.0,K\n");
  EXPECT_EQ(Run({"--cty", bad, "K1ABC"}), command_line::kExitFailure);
  EXPECT_EQ(streams_.errors, "quorvane-lookup: " + bad +
                                 ": line 1: not cty.csv data: the prefix list does not end "
                                 "with ';'\n");
  EXPECT_EQ(streams_.output, "");

  EXPECT_EQ(Run({"--cty", dir_.Path("missing.csv"), "K1ABC"}), command_line::kExitFailure);
  EXPECT_NE(streams_.errors.find("missing.csv: cannot read"), std::string::npos);
  EXPECT_EQ(Run({"--cty", dir_.Write("empty.csv", ""), "K1ABC"}), command_line::kExitFailure);
  EXPECT_NE(streams_.errors.find("no entities"), std::string::npos) << streams_.errors;

  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--cty="}, {"--wae", "K1ABC"}, {"--cty", csv_, "--data", csv_}}) {
    EXPECT_EQ(Run(arguments), command_line::kExitUsage) << arguments[0];
    EXPECT_NE(streams_.errors.find("Usage:"), std::string::npos);
  }
}

// The field conventions on the shipped data: latitude North-positive, longitude East-positive
// (the file's own is West-positive), and mobile stations in no entity.
TEST_F(CtyCommandTest, ShippedDataFieldsFollowOneConvention) {
  const std::string shipped = (SourceTree() / "data" / "cty.csv").string();
  const struct {
    const char* call;
    const char* fields;
  } cases[] = {
      {"W1AW", "K\tUnited States\t291\tNA\t5\t8\t37.60\t-91.87\t5.0"},
      {"VK9X", "VK9X\tChristmas Island\t35\tOC\t29\t54\t-10.48\t105.63\t-7.0"},
      {"ZL1ABC", "ZL\tNew Zealand\t170\tOC\t32\t60\t-39.03\t174.47\t-12.0"},
      {"W1AW/MM", "\tMaritime Mobile\t0\t\t\t\t\t\t"},
      {"W1AW/AM", "\tAeronautical Mobile\t0\t\t\t\t\t\t"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Lookup({"--cty", shipped, "--fields", c.call}),
              StreamLines({std::string(c.call) + "\t" + c.fields}));
  }
  // The data's own answer to VERSION, as cty data defines it.
  EXPECT_EQ(Lookup({"--cty", shipped, "VERSION"}), StreamLines({"VERSION\tKingdom of Eswatini"}));
}

// Without a file, --cty reads the cty.csv found as Prefix.txt is found; the argument after it is
// its file only when it looks like one or is there.
TEST_F(CtyCommandTest, WithoutAFileTheDataIsSearchedFor) {
  TempDirectory installed;
  installed.Write("cty.csv", kCtyTestData);
  platform::DataSearch search{dir_.Path("no-such-folder"), installed.Path().string()};
  streams_ = MemoryStreams();
  EXPECT_EQ(RunLookupCommand({"--cty", "W1AW/4", "--fields", "s53bb"}, streams_, search),
            command_line::kExitOk);
  EXPECT_EQ(streams_.errors, "");
  EXPECT_EQ(streams_.output,
            StreamLines({"W1AW/4\tK\tUnited States\t291\tNA\t5\t8\t37.60\t-91.87\t5.0",
                         "s53bb\tS5\tSlovenia\t499\tEU\t15\t28\t46.00\t14.00\t-1.0"}));

  streams_ = MemoryStreams();
  EXPECT_EQ(RunLookupCommand({"--cty", "W1AW"}, streams_, {}), command_line::kExitFailure);
  EXPECT_EQ(streams_.errors, "quorvane-lookup: cty.csv: cannot read: No such file or directory\n");
}

}  // namespace
}  // namespace quorvane
