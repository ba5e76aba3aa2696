#include "lookup_command/answer_path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line/command_text.h"
#include "lookup_command/lookup_command.h"
#include "testing/memory_streams.h"
#include "testing/temp_directory.h"

namespace quorvane {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Entities at the centres of FN31 and QF56, so that pyhamtools, which takes only locators, gives
// the sphere's figures to compare with.
constexpr const char* kCty =
    "K,United States,291,NA,5,8,41.50,73.00,5.0,K W;\n"
    "VK,Australia,150,OC,30,59,-33.50,-151.00,-10.0,VK;\n";
// Germany at the centre of JO41, in Club Log's form.
constexpr const char* kClublog =
    "<clublog date='2014-04-12T08:30:04+00:00' xmlns='http://www.clublog.org/cty/v1.0'>\n"
    "<entities><entity><adif>230</adif><name>FEDERAL REPUBLIC OF GERMANY</name>"
    "<prefix>DL</prefix><deleted>FALSE</deleted><cqz>14</cqz><cont>EU</cont>"
    "<long>9.00</long><lat>51.50</lat></entity></entities><exceptions></exceptions>\n"
    "<prefixes><prefix record='430'><call>DL</call><entity>FEDERAL REPUBLIC OF GERMANY</entity>"
    "<adif>230</adif><cqz>14</cqz><cont>EU</cont><long>9.00</long><lat>51.50</lat></prefix>"
    "</prefixes><invalid_operations></invalid_operations><zone_exceptions></zone_exceptions>\n"
    "</clublog>\n";

constexpr const char* kPathHeader =
    "heading\tlong_path_heading\tdistance_km\tsphere_heading\tsphere_long_path_heading\t"
    "sphere_distance_km";

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts{""};
  for (const char c : text) {
    if (c == separator) {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  return parts;
}

// The last six columns of each line: the path columns.
std::vector<std::string> PathColumns(const std::string& output) {
  std::vector<std::string> rows;
  for (std::string line : Split(output, '\n')) {
    if (line.empty()) continue;
    if (line.back() == '\r') line.pop_back();
    const std::vector<std::string> columns = Split(line, '\t');
    std::string row = columns[columns.size() - 6];
    for (std::size_t i = columns.size() - 5; i < columns.size(); ++i)
      row += "\t" + columns[i];
    rows.push_back(row);
  }
  return rows;
}

class AnswerPathTest : public ::testing::Test {
 protected:
  int Run(const std::vector<std::string>& arguments, const std::string& configFolder = {}) {
    streams_ = MemoryStreams();
    return RunLookupCommand(arguments, streams_, {}, configFolder);
  }
  std::string Lookup(const std::vector<std::string>& arguments,
                     const std::string& configFolder = {}) {
    EXPECT_EQ(Run(arguments, configFolder), command_line::kExitOk);
    EXPECT_EQ(streams_.errors, "");
    return streams_.output;
  }

  TempDirectory dir_;
  std::string csv_ = dir_.Write("cty.csv", kCty);
  std::string xml_ = dir_.Write("cty.xml", kClublog);
  MemoryStreams streams_;
};

// WGS-84 figures from GeographicLib's GeodSolve, the sphere's from pyhamtools; the long path
// of the sphere by its heading, which pyhamtools gives as this does.
TEST_F(AnswerPathTest, FromAddsTheWayToEachAnswersPosition) {
  const std::string tsv = Lookup({"--cty", csv_, "--format=tsv", "--header", "--from", "JO62",
                                  "w1aw", "vk2abc", "k1abc/mm", "qq"});
  EXPECT_THAT(PathColumns(tsv),
              ElementsAre(kPathHeader, "295.88\t115.88\t6257.22\t295.85\t115.85\t6239.95",
                          "74.14\t254.14\t16072.82\t74.41\t254.41\t16078.80",
                          // maritime mobile, and no entity: no position
                          "\t\t\t\t\t", "\t\t\t\t\t"));

  // The dated mode, and JSON; the columns come after the entity's.
  const std::string json = Lookup(
      {"--clublog", xml_, "--date", "2020-01-01", "--format=json", "--from=jo62", "dl1abc", "qq"});
  EXPECT_THAT(json, HasSubstr("\"primary_prefix\":\"DL\",\"heading\":249.54,"
                              "\"long_path_heading\":69.54,\"distance_km\":296.34,"
                              "\"sphere_heading\":249.48,\"sphere_long_path_heading\":69.48,"
                              "\"sphere_distance_km\":295.50}"));
  EXPECT_THAT(json, HasSubstr("\"heading\":null,\"long_path_heading\":null,\"distance_km\":null,"
                              "\"sphere_heading\":null,\"sphere_long_path_heading\":null,"
                              "\"sphere_distance_km\":null}"));
}

TEST_F(AnswerPathTest, LocatorModeAnswersEachEntryOnItsOwnLine) {
  const struct {
    std::string entry;
    std::string answer;  // after the entry and a tab
  } cases[] = {
      {"jo62", "52.500000\t13.000000"},
      {"JN48qm", "48.520833\t9.375000"},
      {" jn48QM , later", "48.520833\t9.375000"},  // the first item, as in every mode
      {"aa00aa00aa", "-89.999913\t-179.999826"},
      {"RR99XX99XX", "89.999913\t179.999826"},
      {"JO6", "not a locator: a locator has 2, 4, 6, 8 or 10 characters, not 3"},
      {"JO62QM00AA00", "not a locator: a locator has 2, 4, 6, 8 or 10 characters, not 12"},
      {"JS62", "not a locator: character 2 of a locator is A to R (the field)"},
      {"JOA2", "not a locator: character 3 of a locator is 0 to 9 (the square)"},
      {"JO62QY", "not a locator: character 6 of a locator is A to X (the subsquare)"},
      {"DL1ABC", "not a locator: character 4 of a locator is 0 to 9 (the square)"},
  };
  std::vector<std::string> entries{"--locator"};
  std::string expected;
  for (const auto& c : cases) {
    entries.push_back(c.entry);
    expected += StreamLines({c.entry + "\t" + c.answer});
  }
  EXPECT_EQ(Lookup(entries), expected);

  // Seen from a place: the WGS-84 figures follow; a place and itself are no distance apart.
  EXPECT_EQ(Lookup({"--locator", "--from", "JO62", "FN31", "jo62", "x"}),
            StreamLines({"FN31\t41.500000\t-73.000000\t295.88\t115.88\t6257.22",
                         "jo62\t52.500000\t13.000000\t0.00\t180.00\t0.00",
                         "x\tnot a locator: a locator has 2, 4, 6, 8 or 10 characters, not 1"}));

  // Standard input, one entry a line, an empty one passed over.
  streams_ = MemoryStreams("KI28\n\nqf56\r\n");
  EXPECT_EQ(RunLookupCommand({"--locator", "--from=JO62"}, streams_, {}), command_line::kExitOk);
  EXPECT_EQ(streams_.output,
            StreamLines({"KI28\t-1.500000\t25.000000\t165.24\t345.24\t6089.66",
                         "qf56\t-33.500000\t151.000000\t74.14\t254.14\t16072.82"}));
}

TEST_F(AnswerPathTest, LocatorModeFormatsHaveTheirOwnColumns) {
  EXPECT_EQ(Lookup({"--locator", "--format=csv", "--header", "jn48qm", "jo6"}),
            StreamLines({"entry,latitude,longitude,error", "jn48qm,48.52083333333334,9.375,",
                         "jo6,,,\"a locator has 2, 4, 6, 8 or 10 characters, not 3\""}));
  EXPECT_EQ(
      Lookup({"--locator", "--format=json", "--from", "JO62", "FN31", "jo6"}),
      StreamLines({"{\"entry\":\"FN31\",\"latitude\":41.5,\"longitude\":-73,\"heading\":295.88,"
                   "\"long_path_heading\":115.88,\"distance_km\":6257.22,\"sphere_heading\":295.85,"
                   "\"sphere_long_path_heading\":115.85,\"sphere_distance_km\":6239.95,"
                   "\"error\":null}",
                   "{\"entry\":\"jo6\",\"latitude\":null,\"longitude\":null,\"heading\":null,"
                   "\"long_path_heading\":null,\"distance_km\":null,\"sphere_heading\":null,"
                   "\"sphere_long_path_heading\":null,\"sphere_distance_km\":null,"
                   "\"error\":\"a locator has 2, 4, 6, 8 or 10 characters, not 3\"}"}));
  EXPECT_EQ(Lookup({"--locator", "--format=tsv", "--header", "--from", "JO62"}),
            StreamLines({std::string("entry\tlatitude\tlongitude\t") + kPathHeader + "\terror"}));
}

TEST_F(AnswerPathTest, OptionsThatDoNotFitAreUsageErrors) {
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{"--locator", "--from", "JS62"},
       "--from: not a locator: JS62: character 2 of a locator is A to R (the field)"},
      {{"--locator", "--from=JO6"}, "--from: not a locator: JO6: a locator has 2, 4"},
      // the prefix mode is the dialogue's
      {{"--from", "JO62", "--format=tsv", "dl"}, "--from goes with --cty, --clublog or --locator"},
      {{"--cty", "--from", "JO62", "w1aw"}, "--from goes with --format"},
      {{"--clublog", "--from", "JO62", "--fields", "dl"}, "--from goes with --format"},
      {{"--locator", "--cty"}, "--locator and --cty name modes: give one"},
      {{"--clublog", "--locator"}, "--locator and --clublog name modes: give one"},
      {{"--locator", "--fields", "jo62"}, "--fields does not go with --locator"},
      {{"--locator", "--data", "x.txt", "jo62"}, "--data does not go with --locator"},
      {{"--locator", "--header", "jo62"}, "--header goes with --format=tsv or --format=csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    EXPECT_EQ(Run(c.arguments), command_line::kExitUsage);
    EXPECT_THAT(streams_.errors, StartsWith("quorvane-lookup: " + c.problem));
    EXPECT_EQ(streams_.output, "");
  }
}

TEST_F(AnswerPathTest, TheUsersSettingStandsInForFrom) {
  TempDirectory config;
  const std::string folder = config.Path().string();
  config.Write("from", " jo62 \r\nsomething else\n");
  const std::vector<std::string> answer{"--locator", "--format=tsv", "FN31"};
  const std::string fromJo62 = Lookup({"--locator", "--format=tsv", "--from", "JO62", "FN31"});
  EXPECT_EQ(Lookup(answer, folder), fromJo62);
  // The command line wins.
  EXPECT_EQ(Lookup({"--locator", "--format=tsv", "--from", "JN48", "FN31"}, folder),
            Lookup({"--locator", "--format=tsv", "--from", "JN48", "FN31"}));
  // Outputs that take no --from keep their columns.
  EXPECT_EQ(Lookup({"--cty", csv_, "w1aw"}, folder), StreamLines({"w1aw\tUnited States"}));

  // An empty setting is none; one that holds no locator stops the runs that would use it.
  config.Write("from", "\n");
  EXPECT_EQ(Lookup(answer, folder), Lookup(answer));
  config.Write("from", "JO6\n");
  EXPECT_EQ(Run({"--cty", csv_, "--format=json", "w1aw"}, folder), command_line::kExitFailure);
  EXPECT_EQ(streams_.errors, "quorvane-lookup: " + folder +
                                 "/from: not a locator: a locator has 2, 4, 6, 8 or 10 "
                                 "characters, not 3\n");
  EXPECT_EQ(streams_.output, "");
  EXPECT_EQ(Lookup({"--cty", csv_, "--fields", "w1aw"}, folder),
            Lookup({"--cty", csv_, "--fields", "w1aw"}));
}

}  // namespace
}  // namespace quorvane
