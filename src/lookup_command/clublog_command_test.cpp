#include "command_line/command_text.h"
#include "lookup_command/lookup_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clublog/clublog_test_data.h"
#include "clublog/clublog_time.h"
#include "platform/stream_text.h"
#include "testing/memory_streams.h"
#include "testing/temp_directory.h"

namespace quorvane {
namespace {

class ClublogCommandTest : public ::testing::Test {
 protected:
  int Run(const std::vector<std::string>& arguments, const std::string& input = "") {
    streams_ = MemoryStreams();
    streams_.input = input;
    return RunLookupCommand(arguments, streams_, {});
  }

  TempDirectory dir_;
  std::string xml_ = dir_.Write("cty.xml", kClublogTestData);
  MemoryStreams streams_;
};

TEST_F(ClublogCommandTest, EachLineIsResolvedAtItsOwnTime) {
  // A line's own time wins over --date; the entry rules are those of the other modes.
  EXPECT_EQ(Run({"--clublog", xml_, "--date", "1990-06-01"},
                "ok1abc\t19930101\n\"OK1ABC\" x\nY21AB, Z\t1985-06-01T12:00Z\n"
                "ok1abc\t20140412 0830\r\n\n3y0pi\t1994-02-10\n4Y1CAO\t2007-05-20\nqq1abc"),
            command_line::kExitOk);
  EXPECT_EQ(streams_.errors, "");
  EXPECT_EQ(streams_.output,
            StreamLines({"ok1abc\t19930101\tCZECH REPUBLIC", "\"OK1ABC\" x\tCZECHOSLOVAKIA",
                         "Y21AB, Z\t1985-06-01T12:00Z\tGERMAN DEMOCRATIC REPUBLIC",
                         "ok1abc\t20140412 0830\tCZECH REPUBLIC", "3y0pi\t1994-02-10\t",
                         "4Y1CAO\t2007-05-20\tCANADA", "qq1abc\t"}));

  // Without a time anywhere it is now: the DXpedition is long over.
  EXPECT_EQ(Run({"--clublog=" + xml_, "4y1cao", "om1abc"}), command_line::kExitOk);
  EXPECT_EQ(streams_.output, StreamLines({"4y1cao\t", "om1abc\tSLOVAK REPUBLIC"}));
}

TEST_F(ClublogCommandTest, ATimeThatIsNoTimeEmptiesOnlyItsLine) {
  EXPECT_EQ(Run({"--clublog", xml_}, "OK1ABC\t1993-02-30\nOK1ABC\t1993-03-01\nOK1ABC\tsoon\n"),
            command_line::kExitOk);
  EXPECT_EQ(streams_.output, StreamLines({"OK1ABC\t1993-02-30\t",
                                          "OK1ABC\t1993-03-01\tCZECH REPUBLIC", "OK1ABC\tsoon\t"}));
  EXPECT_EQ(streams_.errors,
            "quorvane-lookup: line 1: no time: 1993-02-30\n"
            "quorvane-lookup: line 3: no time: soon\n");
}

// Every line carries its time, its own or the default, so that all have the same columns.
TEST_F(ClublogCommandTest, FieldsLineUpWithTheCtyMode) {
  EXPECT_EQ(Run({"--fields", "--clublog", xml_, "--date", "1992-06-01"},
                "OK1ABC\nVE8AA\nVE8EV\nVE8AA\nk1abc/mm\nS21NQ\t1991-08-01\nqq\n"),
            command_line::kExitOk);
  // VE8EV's zone exception gives it a zone of its own, on either side of a line of its
  // record's.
  EXPECT_EQ(
      streams_.output,
      StreamLines({"OK1ABC\t1992-06-01\tOK/D\tCZECHOSLOVAKIA\t218\tEU\t15\t\t50.10\t15.50\t",
                   "VE8AA\t1992-06-01\tVE\tCANADA\t1\tNA\t5\t\t45.00\t-80.00\t",
                   "VE8EV\t1992-06-01\tVE\tCANADA\t1\tNA\t1\t\t45.00\t-80.00\t",
                   "VE8AA\t1992-06-01\tVE\tCANADA\t1\tNA\t5\t\t45.00\t-80.00\t",
                   "k1abc/mm\t1992-06-01\t\tMaritime Mobile\t0\t\t\t\t\t\t",
                   "S21NQ\t1991-08-01\t\t\t\t\t\t\t\t\t", "qq\t1992-06-01\t\t\t\t\t\t\t\t\t"}));
  // Without --date the time of the run is shown, in a form the lines take as input.
  EXPECT_EQ(Run({"--fields", "--clublog", xml_, "VE8EV"}), command_line::kExitOk);
  const std::string shown = streams_.output.substr(6, 20);
  ClublogTime time = 0;
  EXPECT_TRUE(ParseContactTime(shown, time) && shown.ends_with("Z")) << streams_.output;
  EXPECT_EQ(streams_.output.substr(26, 10), "\tVE\tCANADA");
  // A name with a Tab and an escape in it is shown as every outside text is: no column is added
  // and nothing reaches the terminal as a control.
  std::string data = kClublogTestData;
  const std::string name = "CZECH\tREPUBLIC \x1B[2J";
  data.replace(data.find("<entity>CZECH REPUBLIC</entity>"), 31, "<entity>" + name + "</entity>");
  std::string shownName;
  platform::AppendShownStreamText(shownName, name);
  EXPECT_EQ(Run({"--fields", "--clublog", dir_.Write("hostile.xml", data), "OK1ABC\t2000-01-01"}),
            command_line::kExitOk);
  EXPECT_EQ(streams_.output, StreamLines({"OK1ABC\t2000-01-01\tOK\t" + shownName +
                                          "\t503\tEU\t15\t\t50.10\t15.50\t"}));
}

TEST_F(ClublogCommandTest, BadDataOrOptionsEndTheRun) {
  const std::string text = kClublogTestData;
  const std::string cut = dir_.Write("cut.xml", text.substr(0, text.find("<prefixes>")));
  EXPECT_EQ(Run({"--clublog", cut, "OK1ABC"}), command_line::kExitFailure);
  EXPECT_EQ(streams_.output, "");
  EXPECT_NE(streams_.errors.find("cut.xml: line "), std::string::npos) << streams_.errors;
  EXPECT_NE(streams_.errors.find("ends half-way"), std::string::npos) << streams_.errors;

  EXPECT_EQ(Run({"--clublog", dir_.Path("missing.xml"), "K1ABC"}), command_line::kExitFailure);
  EXPECT_NE(streams_.errors.find("missing.xml: cannot read"), std::string::npos);

  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--date", "2014-01-01", "K1ABC"},
        {"--clublog", xml_, "--date", "yesterday"},
        {"--clublog", xml_, "--date"},
        {"--clublog", xml_, "--cty", xml_},
        {"--clublog", xml_, "--wae"}}) {
    EXPECT_EQ(Run(arguments), command_line::kExitUsage) << arguments[0] << " " << arguments.size();
    EXPECT_NE(streams_.errors.find("Usage:"), std::string::npos);
  }
}

}  // namespace
}  // namespace quorvane
