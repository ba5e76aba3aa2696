#include "command_line/data_opener.h"

#include <gtest/gtest.h>

#include <string>

#include "clublog/clublog_test_data.h"
#include "cty/cty_test_data.h"
#include "testing/memory_streams.h"
#include "testing/temp_directory.h"

namespace quorvane::command_line {
namespace {

// The word after a bare --cty or --clublog is its file by its own letters alone: a '.' and no
// log's ending, in any case.
TEST(NamesDataFileTest, TakesAWordWithADotThatNamesNoLog) {
  const struct {
    const char* word;
    bool file;
  } cases[] = {
      {"cty.csv", true},   {"CTY.XML.GZ", true}, {"./cty", true},    {"data.adif.csv", true},
      {"log.adi", false},  {"LOG.ADIF", false},  {"log.Adx", false}, {"x.csv.adi", false},
      {"k1abc", false},    {"cty", false},       {"", false},        {".adi", false},
      {"dl1abc/p", false}, {"log.adif2", true},  {"a.", true},       {"adi", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NamesDataFile(c.word), c.file) << c.word;
}

// The kind the user chose is the only one read: Club Log's data named for the cty data fails
// as cty data does, and the other way round, each with its message starting with the path.
TEST(DataOpenerTest, ReadsTheFileAsTheKindChosenOnly) {
  TempDirectory dir;
  const std::string csv = dir.Write("cty.csv", kCtyTestData);
  const std::string xml = dir.Write("cty.xml", kClublogTestData);
  MemoryStreams streams;
  DataOpener opener("quorvane-test", {}, streams);
  std::string error;

  ASSERT_TRUE(opener.Open(csv, WholeCallData::kCty, false, error)) << error;
  EXPECT_EQ(opener.Source().Kind(), DataKind::kCtyCsv);
  EXPECT_EQ(opener.Source().Resolve("IT9ABC").name, "Italy");
  ASSERT_TRUE(opener.Open(csv, WholeCallData::kCty, true, error)) << error;
  EXPECT_EQ(opener.Source().Resolve("IT9ABC").name, "Sicily");

  ASSERT_TRUE(opener.Open(xml, WholeCallData::kClublog, false, error)) << error;
  EXPECT_EQ(opener.Source().Kind(), DataKind::kClublog);
  EXPECT_EQ(opener.Source().Version(), "2014-04-12T08:30:04+00:00");

  EXPECT_FALSE(opener.Open(xml, WholeCallData::kCty, false, error));
  EXPECT_EQ(error.rfind(xml + ": ", 0), 0u) << error;
  EXPECT_FALSE(opener.Open(csv, WholeCallData::kClublog, false, error));
  EXPECT_EQ(error.rfind(csv + ": ", 0), 0u) << error;
  EXPECT_EQ(streams.errors, "");
}

}  // namespace
}  // namespace quorvane::command_line
