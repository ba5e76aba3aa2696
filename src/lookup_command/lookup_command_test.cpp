#include "lookup_command/lookup_command.h"
#include "command_line/command_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "clublog/clublog_test_data.h"
#include "cty/cty_test_data.h"
#include "testing/memory_streams.h"
#include "testing/temp_directory.h"
#include "text/first_item.h"

namespace quorvane {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The name of the fourth entity is in Windows-1252; the streams carry UTF-8 on POSIX and the
// ANSI code page itself on Windows.
#ifdef _WIN32
constexpr const char* kAland = "\xC5land Islands";
constexpr const char* kEol = "\r\n";
constexpr bool kAnsiStreams = true;
#else
constexpr const char* kAland = "\xC3\x85land Islands";
constexpr const char* kEol = "\n";
constexpr bool kAnsiStreams = false;
#endif

constexpr const char* kData =
    "Prefix\tEntity\tDXCC\tCont\tCQ\tITU\tUTC\tPrefixes\r\n"
    "DL\tGermany\t230\tEU\t14\t28\t-1.0\tDL DA DB DC DD DE DF DG DH DI DJ DK DM\r\n"
    "VK9L\t\"Lord Howe\" Island\t147\tOC\t30\t60\t-10.5\tVK9L\r\n"
    "VK9N\tNorfolk Island\t189\tOC\t32\t60\t-11.5\tVK9N\r\n"
    "OH0\t\xC5land Islands\t5\tEU\t15\t18\t-2.0\tOH0 OJ0\r\n"
    "K\tUnited States\t291\tNA\t5\t8\t5.0\tK W N\r\n";

class LookupCommandTest : public ::testing::Test {
 protected:
  LookupCommandTest() { dataFile_ = dir_.Write("data.txt", kData); }

  int Run(std::vector<std::string> arguments) {
    return RunLookupCommand(arguments, streams_, dataSearch_);
  }
  // Runs with the fixture data, giving stdout; anything on stderr fails the test.
  std::string Lookup(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--data", dataFile_});
    EXPECT_EQ(Run(arguments), command_line::kExitOk);
    EXPECT_EQ(streams_.errors, "");
    return streams_.output;
  }

  TempDirectory dir_;
  std::string dataFile_;
  MemoryStreams streams_;
  platform::DataSearch dataSearch_;
};

TEST_F(LookupCommandTest, EachEntryGivesTheLinesTheScreenWouldKeep) {
  const struct {
    std::string entry;
    std::vector<std::string> lines;
  } cases[] = {
      {"dl1abc", {"dl1abc\tGermany (DL DA DB DC DD DE DF DG DH DI...)"}},
      {"  vk9 , k1", {"  vk9 , k1\tLord Howe Island (VK9L)", "  vk9 , k1\tNorfolk Island (VK9N)"}},
      {"\"vk9n", {"\"vk9n\tNorfolk Island (VK9N)"}},
      {"\"k w\"", {"\"k w\"\tUnited States (K W N)"}},
      {"qq9", {"qq9\tQ Prefix not found."}},
      {"oj0", {std::string("oj0\t") + kAland + " (OH0 OJ0)"}},
      {"", {}},
      {"  , dl", {}},
  };
  for (const auto& c : cases) {
    streams_ = MemoryStreams();
    EXPECT_EQ(Lookup({c.entry}), StreamLines(c.lines)) << c.entry;
  }
}

TEST_F(LookupCommandTest, FieldsReplaceTheResultLinesOnly) {
  EXPECT_EQ(Lookup({"--fields", "VK9", "Q"}),
            StreamLines({"VK9\tVK9L\tLord Howe Island\t147\tOC\t30\t60\t-10.5\tVK9L",
                         "VK9\tVK9N\tNorfolk Island\t189\tOC\t32\t60\t-11.5\tVK9N",
                         "Q\tQ Prefix not found."}));
}

TEST_F(LookupCommandTest, StandardInputHoldsOneEntryPerLine) {
  // Lines cut across reads, CR LF and LF, an empty line in between, no end on the last one.
  streams_.input = "dl\r\n\nqq9\r\nk";
  streams_.chunkSize = 3;
  EXPECT_EQ(Lookup({}), StreamLines({"dl\tGermany (DL DA DB DC DD DE DF DG DH DI...)",
                                     "qq9\tQ Prefix not found.", "k\tUnited States (K W N)"}));
}

TEST_F(LookupCommandTest, AnswersGoOutBeforeWaitingForMoreInput) {
  // A program that feeds entries through a pipe one at a time waits for each answer.
  streams_.input = "k\nq\n";
  streams_.chunkSize = 2;
  Lookup({});
  EXPECT_THAT(streams_.events,
              ElementsAre("read", "write:" + StreamLines({"k\tUnited States (K W N)"}), "read",
                          "write:" + StreamLines({"q\tQ Prefix not found."}), "read"));
}

TEST_F(LookupCommandTest, InputThatNeverWaitsIsAnsweredInOneWrite) {
  // A file's lines are all there: reading more never waits, so answers are not sent piecemeal.
  streams_.input = "k\nq\n";
  streams_.chunkSize = 2;
  streams_.inputMayWait = false;
  Lookup({});
  EXPECT_THAT(
      streams_.events,
      ElementsAre("read", "read", "read",
                  "write:" + StreamLines({"k\tUnited States (K W N)", "q\tQ Prefix not found."})));
}

TEST_F(LookupCommandTest, OnATerminalEachAnswerGoesOutAsItsEntryIsRead) {
  streams_.input = "k\nqq\n";
  streams_.terminal = true;
  Lookup({});
  EXPECT_THAT(streams_.events,
              ElementsAre("read", "write:" + StreamLines({"k\tUnited States (K W N)"}),
                          "write:" + StreamLines({"qq\tQ Prefix not found."}), "read"));
}

TEST_F(LookupCommandTest, DataComesFromTheCurrentDirectoryThenTheUsersThenTheInstalledOne) {
  TempDirectory installed;
  installed.Write("Prefix.txt", "header\r\nX\tInstalled\t1\tEU\t1\t1\t0\tDL\r\n");
  dataSearch_.installedFolder = installed.Path().string();
  TempDirectory user;
  dataSearch_.userFolder = user.Path().string();
  ScopedCurrentDirectory inside(dir_.Path());

  EXPECT_EQ(Run({"dl"}), command_line::kExitOk);
  EXPECT_EQ(streams_.output, StreamLines({"dl\tInstalled (DL)"}));

  user.Write("Prefix.txt", "header\r\nX\tRefreshed\t1\tEU\t1\t1\t0\tDL\r\n");
  streams_ = MemoryStreams();
  EXPECT_EQ(Run({"dl"}), command_line::kExitOk);
  EXPECT_EQ(streams_.output, StreamLines({"dl\tRefreshed (DL)"}));

  dir_.Write("Prefix.txt", kData);
  streams_ = MemoryStreams();
  EXPECT_EQ(Run({"dl"}), command_line::kExitOk);
  EXPECT_THAT(streams_.output, StartsWith("dl\tGermany"));
}

// The message names the program and the file, then the loader's error number and text.
TEST_F(LookupCommandTest, DataThatCannotBeOpenedIsNamedWithTheLoadersError) {
  ScopedCurrentDirectory inside(dir_.Path());
  const std::string noFolder = dir_.Path("no/such/folder.txt");
  const struct {
    std::vector<std::string> arguments;
    std::string installed;
    std::string error;
  } cases[] = {
      {{"dl"}, "", "quorvane-lookup: Prefix.txt: 53 File not found\n"},
      {{"dl"}, dir_.Path("nowhere"), "quorvane-lookup: Prefix.txt: 53 File not found\n"},
      {{"--data", "missing.txt", "dl"}, "", "quorvane-lookup: missing.txt: 53 File not found\n"},
      {{"--data", noFolder, "dl"}, "", "quorvane-lookup: " + noFolder + ": 76 Path not found\n"},
  };
  for (const auto& c : cases) {
    streams_ = MemoryStreams();
    dataSearch_.installedFolder = c.installed;
    EXPECT_EQ(Run(c.arguments), command_line::kExitFailure);
    EXPECT_EQ(streams_.errors, c.error);
    EXPECT_EQ(streams_.output, "");
  }
  // A Prefix.txt that is there but cannot be read is not passed over for the installed one.
  std::filesystem::create_directory(dir_.Path("Prefix.txt"));
  streams_ = MemoryStreams();
  dataSearch_.installedFolder = dir_.Path().string();
  EXPECT_EQ(Run({"dl"}), command_line::kExitFailure);
  EXPECT_THAT(streams_.errors, Not(HasSubstr("53")));
}

#ifndef _WIN32
// Paths a hostile or careless user may give: each opens the file it names, or fails with a
// message and 1, never with an empty table or a file that was not named.
TEST_F(LookupCommandTest, HostilePathsOpenWhatTheyNameOrSayWhyNot) {
  const std::string longFolder = dir_.Path(std::string(120, 'a') + "/" + std::string(120, 'b'));
  std::filesystem::create_directories(longFolder);
  std::filesystem::create_directory(dir_.Path("folder"));
  ASSERT_EQ(mkfifo(dir_.Path("fifo").c_str(), 0600), 0);
  const struct {
    std::string what;
    std::vector<std::string> arguments;
    int exitCode;
    std::string error;  // part of standard error; empty for none at all
  } cases[] = {
      {"Cyrillic", {"--data", dir_.Write("данные.txt", kData)}, command_line::kExitOk, ""},
      {"CJK", {"--data", dir_.Write("\u6570\u636E.txt", kData)}, command_line::kExitOk, ""},
      {"question mark", {"--data", dir_.Write("what?.txt", kData)}, command_line::kExitOk, ""},
      {"star", {"--data", dir_.Write("*.txt", kData)}, command_line::kExitOk, ""},
      {"not UTF-8", {"--data", dir_.Write("l\xE9.txt", kData)}, command_line::kExitOk, ""},
      {"over 255",
       {"--data", dir_.Write(longFolder + "/" + std::string(60, 'c'), kData)},
       command_line::kExitOk,
       ""},
      {"directory",
       {"--data", dir_.Path("folder")},
       command_line::kExitFailure,
       ": 70 Permission denied"},
      {"device",
       {"--data", "/dev/zero"},
       command_line::kExitFailure,
       "/dev/zero: a device, not a data file"},
      {"cty device", {"--cty=/dev/zero"}, command_line::kExitFailure, "a device, not a data file"},
      {"cty directory",
       {"--cty=" + dir_.Path("folder")},
       command_line::kExitFailure,
       "Is a directory"},
  };
  for (const auto& c : cases) {
    streams_ = MemoryStreams();
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("dl1abc");
    EXPECT_EQ(Run(arguments), c.exitCode) << c.what;
    if (c.error.empty()) {
      EXPECT_EQ(streams_.errors, "") << c.what;
      EXPECT_THAT(streams_.output, StartsWith("dl1abc\tGermany")) << c.what;
    } else {
      EXPECT_THAT(streams_.errors, HasSubstr(c.error)) << c.what;
    }
  }

  // A FIFO is read to its end, even when its writer comes after the opening.
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    usleep(200 * 1000);
    const int fd = open(dir_.Path("fifo").c_str(), O_WRONLY);
    const std::string data = kData;
    _exit(fd >= 0 && write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size()) ? 0
                                                                                              : 1);
  }
  streams_ = MemoryStreams();
  EXPECT_EQ(Run({"--data", dir_.Path("fifo"), "dl1abc"}), command_line::kExitOk);
  EXPECT_THAT(streams_.output, StartsWith("dl1abc\tGermany"));
  waitpid(writer, nullptr, 0);
}

// Where the current directory cannot be looked into, or its Prefix.txt leads nowhere, the next
// place is used, as the launcher (which asks --data-folder) uses it.
TEST_F(LookupCommandTest, APlaceThatCannotBeUsedIsPassedOver) {
  TempDirectory user;
  user.Write("Prefix.txt", "header\r\nX\tRefreshed\t1\tEU\t1\t1\t0\tDL\r\n");
  dataSearch_.userFolder = user.Path().string();
  const std::string loop = dir_.Path("loop");
  std::filesystem::create_directory(loop);
  std::filesystem::create_symlink("Prefix.txt", loop + "/Prefix.txt");
  for (const std::string& folder : {loop, dir_.Path().string()}) {
    ScopedCurrentDirectory inside(folder);
    streams_ = MemoryStreams();
    EXPECT_EQ(Run({"dl"}), command_line::kExitOk) << folder;
    EXPECT_EQ(streams_.output, StreamLines({"dl\tRefreshed (DL)"})) << folder;
    streams_ = MemoryStreams();
    EXPECT_EQ(Run({"--data-folder"}), command_line::kExitOk);
    EXPECT_EQ(streams_.output, user.Path().string() + "\n");
  }
  // Nowhere: the current directory's own error, and its folder for the launcher.
  dataSearch_.userFolder = dir_.Path("nowhere");
  ScopedCurrentDirectory inside(dir_.Path());
  streams_ = MemoryStreams();
  EXPECT_EQ(Run({"--data-folder"}), command_line::kExitOk);
  EXPECT_EQ(streams_.output, ".\n");
}
#endif

// Every line has exactly the columns promised for it, and no byte of a control character: C0
// other than the tab between columns and the line end, DEL, or C1 in UTF-8.
void ExpectShape(const std::string& output, std::size_t columns, std::size_t notFoundColumns,
                 const std::string& label) {
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find(kEol, start);
    ASSERT_NE(end, std::string::npos) << label << ": the last line has no end";
    const std::string line = output.substr(start, end - start);
    const auto tabs = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
    const bool notFound = line.ends_with("Prefix not found.");
    EXPECT_EQ(tabs + 1, notFound ? notFoundColumns : columns) << label << ": " << line;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto byte = static_cast<unsigned char>(line[i]);
      // C1 controls in UTF-8; Windows' streams are in the ANSI code page, where these bytes
      // are two printable characters.
      const bool c1 = !kAnsiStreams && byte == 0xC2 && i + 1 < line.size() &&
                      static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
                      static_cast<unsigned char>(line[i + 1]) <= 0x9F;
      EXPECT_FALSE((byte < 0x20 && byte != '\t') || byte == 0x7F || c1)
          << label << ": control at " << i << " of " << line;
    }
    start = end + std::string_view(kEol).size();
  }
}

TEST_F(LookupCommandTest, NoEntryOrDataAddsALineOrAColumn) {
  // Names with ESC, BEL, Windows-1252's unused bytes and an LF inside a field; the loader
  // ends lines at CR only.
  const std::string hostile =
      dir_.Write("hostile.txt",
                 "Prefix\tEntity\tDXCC\tCont\tCQ\tITU\tUTC\tPrefixes\r\n"
                 "DL\tGer\x1B]0;PWNED\x07many\t230\tEU\t14\t28\t-1.0\tDL DA\r\n"
                 "K\tUnited\nK\tFAKE\t291\tNA\t5\t8\t5.0\tK W\x81\x8D\x8F\x90\x9D\r\n");
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    std::size_t lines;
  } cases[] = {
      {{"dl1abc\tFAKE\nw1aw\tForged"}, "", 2},
      {{"dl\rk"}, "", 2},
      {{}, "\x1B]0;PWNED\x07\x1B[2Jdl1abc\n", 1},
      {{},
       "\tdl\r\n\x1B\x9B"
       "2J\xC2\x9B"
       "2Jk\r\r\n",
       2},
      {{}, std::string(kMaxInputLine, ' ') + "dl\n", 0},
      {{}, std::string(3 * kMaxInputLine, '\t') + "k\nq\x7F", 2},
      {{}, std::string("\0\0dl\0", 5), 1},
  };
  for (const bool fields : {false, true}) {
    for (const auto& c : cases) {
      std::vector<std::string> arguments = {"--data", hostile};
      if (fields) arguments.push_back("--fields");
      arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
      streams_ = MemoryStreams();
      streams_.input = c.input;
      streams_.chunkSize = 7;
      const std::string label = (c.arguments.empty() ? c.input : c.arguments[0]).substr(0, 40);
      EXPECT_EQ(Run(arguments), command_line::kExitOk) << label;
      EXPECT_EQ(static_cast<std::size_t>(
                    std::count(streams_.output.begin(), streams_.output.end(), '\n')),
                c.lines)
          << label << ":\n"
          << streams_.output;
      ExpectShape(streams_.output, fields ? 9 : 2, 2, label);
    }
  }
}

TEST_F(LookupCommandTest, EntriesAreTheLinesTheLineEditorWouldMake) {
  // Tab is ignored, Backspace erases, CR is Enter, the line is cut at the editor's length.
  streams_.input = "\tdl\nqx\bk\rvk9n\n" + std::string(kMaxInputLine, ' ') + "dl\n";
  const std::string output = Lookup({});
#ifdef _WIN32
  const std::string tab = "?", backspace = "?";
#else
  const std::string tab = "\u25CB", backspace = "\u25D8";
#endif
  EXPECT_EQ(output, StreamLines({tab + "dl\tGermany (DL DA DB DC DD DE DF DG DH DI...)",
                                 "qx" + backspace + "k\tQ Prefix not found.",
                                 "vk9n\tNorfolk Island (VK9N)"}));
}

// --data names the file of whichever mode the other options chose; --cty and --clublog take
// the next word as their file only when it has a '.' and names no log, never an option, and
// whatever the current folder holds.
TEST_F(LookupCommandTest, DataIsNamedTheSameWayInEveryMode) {
  ScopedCurrentDirectory inside(dir_.Path());
  const std::string csv = dir_.Write("cty.csv", kCtyTestData);
  const std::string xml = dir_.Write("cty.xml", kClublogTestData);
  dir_.Write("nodot", kCtyTestData);
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string output;  // the start of standard output
    std::string error;   // part of standard error; empty for none at all
  } cases[] = {
      {{"--cty", "--data", csv, "k1abc"}, command_line::kExitOk, "k1abc\tUnited States", ""},
      {{"--data", csv, "--cty", "k1abc"}, command_line::kExitOk, "k1abc\tUnited States", ""},
      {{"--clublog", "--data", xml, "ok1abc"}, command_line::kExitOk, "ok1abc\tCZECH REPUBLIC", ""},
      {{"--clublog", xml, "ok1abc"}, command_line::kExitOk, "ok1abc\tCZECH REPUBLIC", ""},
      {{"--clublog=" + xml, "--date", "1992-06-01", "ok1abc"},
       command_line::kExitOk,
       "ok1abc\tCZECHOSLOVAKIA",
       ""},
      // the first second of 1970 is a time like any other, in every output
      {{"--clublog=" + xml, "--date", "1970-01-01T00:00:00", "--format=tsv", "ok1abc"},
       command_line::kExitOk,
       "ok1abc\t1970-01-01T00:00:00\t218\tCZECHOSLOVAKIA",
       ""},
      // a word without a '.' is an entry even when a file of that name is there; a log's name
      // is one too; --cty=FILE names any file
      {{"--cty", "nodot", "k1abc"},
       command_line::kExitOk,
       StreamLines({"nodot\tUnited States"}),
       ""},
      {{"--cty", "Log.ADI", "k1abc"},
       command_line::kExitOk,
       StreamLines({"Log.ADI\t", "k1abc\tUnited States"}),
       ""},
      {{"--cty=nodot", "k1abc"}, command_line::kExitOk, "k1abc\tUnited States", ""},
      // a bare mode option leaves an option after it alone and reads its default data
      {{"--clublog", "--date", "1992-06-01", "om1abc"},
       command_line::kExitFailure,
       "",
       "cty.xml.gz: cannot read"},
      {{"--cty", "--fields", "k1abc"}, command_line::kExitOk, "k1abc\tK\tUnited States", ""},
      {{"--cty", "--data", "missing.csv", "k"},
       command_line::kExitFailure,
       "",
       "missing.csv: cannot read"},
      // data of another kind is refused by name in prefix mode
      {{"--data", csv, "dl"}, command_line::kExitFailure, "", "cty.csv: cty data, not prefix data"},
      {{"--data", xml, "dl"},
       command_line::kExitFailure,
       "",
       "cty.xml: Club Log's data, not prefix"},
      {{"--cty=" + csv, "--data", csv, "k"}, command_line::kExitUsage, "", "give one"},
      {{"--cty", "--clublog", "k"}, command_line::kExitUsage, "", "give one"},
      // --version and --data-folder answer in every mode
      {{"--clublog", xml, "--version"}, command_line::kExitOk, "quorvane-lookup ", ""},
      {{"--cty", "--data-folder"}, command_line::kExitOk, "", ""},
  };
  for (const auto& c : cases) {
    streams_ = MemoryStreams();
    const std::string what = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(Run(c.arguments), c.exitCode) << what << streams_.errors;
    EXPECT_THAT(streams_.output, StartsWith(c.output)) << what;
    if (c.error.empty()) {
      EXPECT_EQ(streams_.errors, "") << what;
    } else {
      EXPECT_THAT(streams_.errors, HasSubstr(c.error)) << what;
    }
  }
}

// A Prefix.txt with LF line ends is one long header line to the loader: every entry is "not
// found", as the dialogue would answer, and standard error says why.
TEST_F(LookupCommandTest, DataWithoutACarriageReturnIsPointedOut) {
  std::string lfOnly = kData;
  std::erase(lfOnly, '\r');
  EXPECT_EQ(Run({"--data", dir_.Write("lf.txt", lfOnly), "dl"}), command_line::kExitOk);
  EXPECT_THAT(streams_.output, StartsWith("dl\t"));
  EXPECT_THAT(streams_.output, HasSubstr("not found"));
  EXPECT_THAT(streams_.errors, StartsWith("quorvane-lookup: "));
  EXPECT_THAT(streams_.errors, HasSubstr("lf.txt: no CR line end anywhere"));
  streams_ = MemoryStreams();
  Lookup({"dl"});  // the fixture's CR LF lines: nothing said
}

TEST_F(LookupCommandTest, MessagesShowOutsideBytesAsGlyphs) {
  EXPECT_EQ(Run({"--\x1B[2Jx"}), command_line::kExitUsage);
  EXPECT_THAT(streams_.errors, HasSubstr("unknown option --"));
  EXPECT_THAT(streams_.errors, Not(HasSubstr("\x1B")));
  streams_ = MemoryStreams();
  EXPECT_EQ(Run({"--cty", dir_.Write("bad\x1B.csv", "\x1B[2J,\x07\n"), "k"}),
            command_line::kExitFailure);
  EXPECT_THAT(streams_.errors, StartsWith("quorvane-lookup: "));
  EXPECT_THAT(streams_.errors, Not(HasSubstr("\x1B")));
  EXPECT_THAT(streams_.errors, Not(HasSubstr("\x07")));
}

TEST_F(LookupCommandTest, BadOptionsGiveTheUsageAndTwo) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--feilds", "dl"},
                                                    {"-x"},
                                                    {"--data"},
                                                    {"--data="},
                                                    {"dl", "--data"}}) {
    streams_ = MemoryStreams();
    EXPECT_EQ(Run(arguments), command_line::kExitUsage);
    EXPECT_THAT(streams_.errors, HasSubstr("\nUsage: quorvane-lookup"));
    EXPECT_THAT(streams_.errors, HasSubstr("--help"));
    EXPECT_EQ(streams_.output, "");
  }
}

TEST_F(LookupCommandTest, HelpGoesToStandardOutput) {
  dataSearch_.installedFolder = "/usr/share/quorvane";
  EXPECT_EQ(Run({"dl", "--help", "--bad"}), command_line::kExitOk);
  EXPECT_THAT(streams_.output, StartsWith("Usage: quorvane-lookup [--data FILE] [OUTPUT]"));
  EXPECT_THAT(streams_.output, HasSubstr("/usr/share/quorvane/Prefix.txt"));
  EXPECT_EQ(streams_.errors, "");
}

TEST_F(LookupCommandTest, AfterDoubleDashEverythingIsAnEntry) {
  EXPECT_EQ(Lookup({"--", "--fields", "-"}),
            StreamLines({"--fields\t- Prefix not found.", "-\t- Prefix not found."}));
}

TEST_F(LookupCommandTest, AFailedWriteEndsTheRunAndSaysSo) {
  streams_.outputFailure = true;
  streams_.input = "dl\nk\n";
  EXPECT_EQ(Run({"--data", dataFile_}), command_line::kExitFailure);
  EXPECT_EQ(streams_.errors, "quorvane-lookup: cannot write the output: No space left on device\n");
  EXPECT_THAT(streams_.events, ElementsAre("read"));  // nothing read after it
}

TEST_F(LookupCommandTest, AFailedReadKeepsTheAnswersSoFar) {
  streams_.input = "k\n";
  streams_.readError = true;
  EXPECT_EQ(Run({"--data", dataFile_}), command_line::kExitFailure);
  EXPECT_EQ(streams_.output, StreamLines({"k\tUnited States (K W N)"}));
  EXPECT_EQ(streams_.errors, "quorvane-lookup: cannot read the input: Input/output error\n");
}

}  // namespace
}  // namespace quorvane
