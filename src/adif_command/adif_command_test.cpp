#include "adif_command/adif_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "clublog/clublog_rules_test_data.h"
#include "clublog/clublog_test_data.h"
#include "command_line/command_text.h"
#include "platform/stream_text.h"
#include "testing/memory_streams.h"
#include "testing/source_tree.h"
#include "testing/temp_directory.h"

namespace quorvane {
namespace {

std::string CtyFile() {
  return (SourceTree() / "data" / "cty.csv").string();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

const std::string kLog =
    "test log\r\n<EOH>\r\n"
    "<CALL:5>K1ABC <QSO_DATE:8>20240101 <EOR>\r\n"
    "<CALL:9>DL1ABC/MM <QSO_DATE:8>20240102 <EOR>\r\n"
    "<CALL:4>Q1\tZ <QSO_DATE:8>20240103 <EOR>\r\n"
    "<CALL:5>K1ABC <DXCC:3>291 <COUNTRY:24>UNITED STATES OF AMERICA <CQZ:1>5 <ITUZ:1>8 "
    "<CONT:2>NA <EOR>\r\n";

TEST(AdifCommandTest, AnnotatesStandardInputWithTheCtyData) {
  MemoryStreams streams(kLog);
  EXPECT_EQ(RunAdifCommand({"--cty", CtyFile()}, streams, {}), command_line::kExitOk);
  EXPECT_EQ(streams.output,
            "test log\r\n<EOH>\r\n"
            "<CALL:5>K1ABC <QSO_DATE:8>20240101 <DXCC:3>291 "
            "<COUNTRY:24>UNITED STATES OF AMERICA <CQZ:1>5 <ITUZ:1>8 <CONT:2>NA <EOR>\r\n"
            "<CALL:9>DL1ABC/MM <QSO_DATE:8>20240102 <DXCC:1>0 <EOR>\r\n"
            "<CALL:4>Q1\tZ <QSO_DATE:8>20240103 <EOR>\r\n"
            "<CALL:5>K1ABC <DXCC:3>291 <COUNTRY:24>UNITED STATES OF AMERICA <CQZ:1>5 <ITUZ:1>8 "
            "<CONT:2>NA <EOR>\r\n");
  EXPECT_EQ(streams.errors,
            "quorvane-adif: 4 records: 2 filled, 1 kept, 1 unresolved, 0 invalid, 1 mobile\n");
}

// A CALL that holds more than a call sign is never read as the call it begins with: nothing is
// filled, and the report says so.
TEST(AdifCommandTest, TextThatIsNoCallIsUnresolved) {
  for (const std::string& call : {std::string("W1AW\tFAKE"), std::string("W1\0AW", 5),
                                  std::string("W1\xe9"
                                              "AW"),
                                  std::string("ZZ9\x1b]0;pwned\a"), std::string("W1AW<EOR>")}) {
    const std::string log = "<EOH><CALL:" + std::to_string(call.size()) + ">" + call + "<EOR>";
    MemoryStreams streams(log);
    EXPECT_EQ(RunAdifCommand({"--cty", CtyFile()}, streams, {}), command_line::kExitOk);
    EXPECT_EQ(streams.output, log);
    EXPECT_NE(streams.errors.find("1 records: 0 filled, 0 kept, 1 unresolved"), std::string::npos)
        << streams.errors;
  }
}

// A destination that is one of the files read, or the other destination, under any name or
// link, would lose it: nothing is written, every file stays as it was, exit 2.
TEST(AdifCommandTest, RefusesToWriteOverWhatItReads) {
  TempDirectory folder;
  const std::string log = folder.Write("log.adi", kLog);
  const std::string cty = folder.Write("cty.csv", ReadFile(CtyFile()));
  const std::string out = folder.Write("out.adi", "old output");
  std::vector<std::vector<std::string>> cases = {
      {"--cty", cty, "--in-place", "--report", log, log},
      {"--cty", cty, "-o", out, "--report", out, log},
      {"--cty", cty, "-o", folder.Path("new.adi"), "--report", folder.Path("new.adi"), log},
      {"--cty", cty, "-o", log, log},
      {"--cty", cty, "-o", cty, log},
      {"--cty", cty, "--report", cty, log},
      {"--cty", cty, "--in-place", cty},
      {"--clublog=" + log, "--report", log, out},
  };
  std::error_code noLinks;  // Windows may refuse a program links
  std::filesystem::create_symlink(log, folder.Path("link.adi"), noLinks);
  if (!noLinks)
    cases.push_back({"--cty", cty, "--in-place", "--report", folder.Path("link.adi"), log});
  for (const std::vector<std::string>& arguments : cases) {
    MemoryStreams streams;
    EXPECT_EQ(RunAdifCommand(arguments, streams, {}), command_line::kExitUsage) << arguments[3];
    EXPECT_NE(streams.errors.find("; nothing written"), std::string::npos) << streams.errors;
    EXPECT_EQ(ReadFile(log), kLog);
    EXPECT_EQ(ReadFile(cty), ReadFile(CtyFile()));
    EXPECT_EQ(ReadFile(out), "old output");
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path("new.adi")));
}

TEST(AdifCommandTest, ReplacesTheLogInPlaceAndReportsWhatWasNotFilled) {
  TempDirectory folder;
  const std::string log = folder.Write("log.adi", kLog);
  const std::string report = folder.Path("not-filled.tsv");
  MemoryStreams streams;
  EXPECT_EQ(RunAdifCommand(
                {"--cty", CtyFile(), log, "--in-place", "--report", report, "--fields", "DXCC"},
                streams, {}),
            command_line::kExitOk);
  EXPECT_EQ(streams.output, "");
  const std::string annotated = ReadFile(log);
  EXPECT_NE(annotated.find("20240101 <DXCC:3>291 <EOR>"), std::string::npos) << annotated;
  EXPECT_EQ(annotated.find("<COUNTRY:24>UNITED STATES OF AMERICA <EOR>"), std::string::npos);
  // The tab inside a CALL shows as the screen's glyph for it, never as a column of its own.
  std::string shownCall;
  platform::AppendShownStreamText(shownCall, "Q1\tZ");
  EXPECT_EQ(ReadFile(report),
            "record\tcall\tqso_date\twhy\n"
            "3\t" +
                shownCall +
                "\t20240103\tunresolved\n"
                "4\tK1ABC\t\talready filled\n");
  EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"log.adi", "not-filled.tsv"}));
}

// Nothing a log holds reaches a terminal showing the report as a control, nor breaks its lines.
TEST(AdifCommandTest, TheReportShowsControlsAsGlyphs) {
  TempDirectory folder;
  const std::string report = folder.Path("report.tsv");
  const std::string call = "ZZ9\x1b]0;pwned\a\x0b\x0c\r";
  const std::string date = {'\0', '\x1b', 'c'};
  MemoryStreams streams("<EOH><CALL:" + std::to_string(call.size()) + ">" + call + "<QSO_DATE:3>" +
                        date + "<EOR>");
  EXPECT_EQ(RunAdifCommand({"--cty", CtyFile(), "--report", report}, streams, {}),
            command_line::kExitOk);
  const std::string written = ReadFile(report);
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2) << written;
  EXPECT_EQ(std::count(written.begin(), written.end(), '\t'), 6) << written;
  EXPECT_TRUE(std::none_of(written.begin(), written.end(), [](char c) {
    return (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') || c == 0x7f;
  })) << written;
}

TEST(AdifCommandTest, BadInputLeavesTheDestinationAsItWas) {
  TempDirectory folder;
  const std::string bad = kLog + "<CALL:5>K1ABC <NOTES:80>cut short<EOR>\r\n";
  const std::string log = folder.Write("log.adi", bad);
  const std::string out = folder.Write("out.adi", "older output");
  for (std::vector<std::string> destination :
       {std::vector<std::string>{"--in-place"}, std::vector<std::string>{"-o", out}}) {
    MemoryStreams streams;
    destination.insert(destination.end(), {"--cty", CtyFile(), log});
    EXPECT_EQ(RunAdifCommand(destination, streams, {}), command_line::kExitFailure);
    EXPECT_EQ(streams.errors, "quorvane-adif: " + log +
                                  ": record 5 (byte 260): the field NOTES declares 80 bytes, past "
                                  "the end of the log\n");
    EXPECT_EQ(ReadFile(log), bad);
    EXPECT_EQ(ReadFile(out), "older output");
    EXPECT_EQ(FilesIn(folder.Path()), (std::vector<std::string>{"log.adi", "out.adi"}));
  }
  // On standard output the records before the bad one have gone out, and nothing after.
  MemoryStreams streams(bad);
  EXPECT_EQ(RunAdifCommand({"--cty", CtyFile()}, streams, {}), command_line::kExitFailure);
  EXPECT_EQ(streams.output.substr(streams.output.size() - 8), "NA <EOR>");
  EXPECT_EQ(streams.output.find("NOTES"), std::string::npos);
}

TEST(AdifCommandTest, RefusesAdxAndFilesThatAreNotAdif) {
  for (const std::string& input :
       {std::string("<?xml version=\"1.0\"?>\n<ADX><HEADER/></ADX>\n"), std::string("hello\n")}) {
    MemoryStreams streams(input);
    EXPECT_EQ(RunAdifCommand({"--cty", CtyFile()}, streams, {}), command_line::kExitFailure);
    EXPECT_EQ(streams.output, "");
    EXPECT_NE(streams.errors.find(input[0] == '<' ? "ADX" : "not an ADIF log"), std::string::npos);
  }
}

TEST(AdifCommandTest, FindsTheDefaultCtyCsvAsTheLookupFindsItsData) {
  TempDirectory empty;
  MemoryStreams found("<CALL:5>K1ABC<EOR>");
  EXPECT_EQ(RunAdifCommand({}, found, {(SourceTree() / "data").string(), empty.Path().string()}),
            command_line::kExitOk);
  EXPECT_EQ(found.output.substr(0, 24), "<CALL:5>K1ABC<DXCC:3>291");

  MemoryStreams missing("<CALL:5>K1ABC<EOR>");
  EXPECT_EQ(RunAdifCommand({}, missing, {empty.Path("none"), ""}), command_line::kExitFailure);
  EXPECT_NE(missing.errors.find("cty.csv: cannot read"), std::string::npos) << missing.errors;
  EXPECT_EQ(missing.output, "");
}

// With Club Log's dated data each contact is judged at its own time; ITUZ is never filled from
// it, and an invalid operation passes unchanged.
TEST(AdifCommandTest, ClublogJudgesEachContactAtItsTime) {
  TempDirectory dir;
  const std::string xml = dir.Write("cty.xml", kClublogTestData);
  MemoryStreams streams(
      "<CALL:6>OK1ABC<QSO_DATE:8>19900601<TIME_ON:4>1200<EOR>\n"
      "<CALL:6>OK1ABC<QSO_DATE:8>20140101<EOR>\n"
      "<CALL:5>3Y0PI<QSO_DATE:8>19940301<EOR>\n"
      "<CALL:6>OK1ABC<EOR>\n"
      "<CALL:6>OK1ABC<QSO_DATE:8>19900601<TIME_ON:4>2561<EOR>\n"
      "<CALL:6>OK1ABC<QSO_DATE:8>19900601<TIME_ON:5>06:00<EOR>\n");
  EXPECT_EQ(RunAdifCommand({"--clublog", xml}, streams, {}), command_line::kExitOk)
      << streams.errors;
  EXPECT_EQ(streams.output,
            "<CALL:6>OK1ABC<QSO_DATE:8>19900601<TIME_ON:4>1200<DXCC:3>218<COUNTRY:14>"
            "CZECHOSLOVAKIA<CQZ:2>15<CONT:2>EU<EOR>\n"
            "<CALL:6>OK1ABC<QSO_DATE:8>20140101<DXCC:3>503<COUNTRY:14>CZECH REPUBLIC<CQZ:2>15"
            "<CONT:2>EU<EOR>\n"
            "<CALL:5>3Y0PI<QSO_DATE:8>19940301<EOR>\n"
            "<CALL:6>OK1ABC<EOR>\n"
            // A TIME_ON that is no time of day places the contact nowhere.
            "<CALL:6>OK1ABC<QSO_DATE:8>19900601<TIME_ON:4>2561<EOR>\n"
            "<CALL:6>OK1ABC<QSO_DATE:8>19900601<TIME_ON:5>06:00<EOR>\n");
  EXPECT_NE(streams.errors.find("6 records: 2 filled, 0 kept, 3 unresolved, 1 invalid"),
            std::string::npos)
      << streams.errors;
}

// A record that names another entity than its call gives gets nothing added to it: its DXCC
// decides, or without one its COUNTRY (ADIF's name, in any case); --overwrite replaces both.
TEST(AdifCommandTest, AddsNothingToARecordThatNamesAnotherEntity) {
  const std::string log =
      "<CALL:6>GM4ABC<DXCC:3>223<EOR>\n"
      "<CALL:6>GM4ABC<COUNTRY:7>England<EOR>\n"
      "<CALL:6>GM4ABC<DXCC:3>279<EOR>\n"
      "<CALL:6>GM4ABC<COUNTRY:8>scotland<EOR>\n";
  MemoryStreams streams(log);
  EXPECT_EQ(RunAdifCommand({"--cty", CtyFile(), "--fields", "DXCC,COUNTRY,CQZ"}, streams, {}),
            command_line::kExitOk);
  EXPECT_EQ(streams.output,
            "<CALL:6>GM4ABC<DXCC:3>223<EOR>\n"
            "<CALL:6>GM4ABC<COUNTRY:7>England<EOR>\n"
            "<CALL:6>GM4ABC<DXCC:3>279<COUNTRY:8>SCOTLAND<CQZ:2>14<EOR>\n"
            "<CALL:6>GM4ABC<COUNTRY:8>scotland<DXCC:3>279<CQZ:2>14<EOR>\n");
  EXPECT_NE(streams.errors.find("4 records: 2 filled, 0 kept, 0 unresolved, 0 invalid, 0 mobile, "
                                "2 conflicts"),
            std::string::npos)
      << streams.errors;
  MemoryStreams overwriting(log);
  EXPECT_EQ(
      RunAdifCommand({"--cty", CtyFile(), "--fields", "DXCC", "--overwrite"}, overwriting, {}),
      command_line::kExitOk);
  EXPECT_EQ(overwriting.output.find("<DXCC:3>223"), std::string::npos) << overwriting.output;
}

// A field the answer has no value for is not "already filled" when the record lacks it.
TEST(AdifCommandTest, ReportsNothingToFillWhereTheAnswerHasNoValue) {
  TempDirectory dir;
  const std::string xml = dir.Write("cty.xml", kClublogTestData);
  const std::string report = dir.Path("report.tsv");
  const std::string log =
      "<CALL:6>OK1ABC<QSO_DATE:8>19900601<EOR>\n"
      "<CALL:6>OK1ABC<QSO_DATE:8>19900601<ITUZ:2>28<EOR>\n";
  MemoryStreams fromClublog(log);
  EXPECT_EQ(
      RunAdifCommand({"--clublog", xml, "--fields", "ITUZ", "--report", report}, fromClublog, {}),
      command_line::kExitOk);
  EXPECT_EQ(fromClublog.output, log);  // Club Log gives no ITU zone
  EXPECT_EQ(ReadFile(report),
            "record\tcall\tqso_date\twhy\n"
            "1\tOK1ABC\t19900601\tnothing to fill\n"
            "2\tOK1ABC\t19900601\talready filled\n");
  MemoryStreams mobile("<CALL:9>DL1ABC/MM<EOR>\n");
  EXPECT_EQ(
      RunAdifCommand({"--cty", CtyFile(), "--fields", "COUNTRY", "--report", report}, mobile, {}),
      command_line::kExitOk);
  EXPECT_EQ(ReadFile(report), "record\tcall\tqso_date\twhy\n1\tDL1ABC/MM\t\tnothing to fill\n");
}

// A contact filled with a whitelisted entity, or with one that did not exist then, keeps the
// records' entity and is reported and counted; the software rules fill as the lookup does.
TEST(AdifCommandTest, ClublogReportsTheNotesOnFilledContacts) {
  TempDirectory dir;
  const std::string xml = dir.Write("cty.xml", kClublogRulesTestData);
  const std::string report = dir.Path("report.tsv");
  MemoryStreams streams(
      "<CALL:6>3Y1ABC<QSO_DATE:8>20100101<EOR>\n"
      "<CALL:4>9A1A<QSO_DATE:8>19910625<EOR>\n"
      "<CALL:6>KG4LKY<QSO_DATE:8>20140101<EOR>\n"
      "<CALL:5>K1ABC<QSO_DATE:8>20140101<EOR>\n");
  EXPECT_EQ(RunAdifCommand({"--clublog", xml, "--fields", "DXCC", "--report", report}, streams, {}),
            command_line::kExitOk)
      << streams.errors;
  EXPECT_EQ(streams.output,
            "<CALL:6>3Y1ABC<QSO_DATE:8>20100101<DXCC:2>24<EOR>\n"
            "<CALL:4>9A1A<QSO_DATE:8>19910625<DXCC:3>497<EOR>\n"
            "<CALL:6>KG4LKY<QSO_DATE:8>20140101<DXCC:3>291<EOR>\n"
            "<CALL:5>K1ABC<QSO_DATE:8>20140101<DXCC:3>291<EOR>\n");
  EXPECT_EQ(ReadFile(report),
            "record\tcall\tqso_date\twhy\n"
            "1\t3Y1ABC\t20100101\tfilled; whitelisted entity, call not listed for it\n"
            "2\t9A1A\t19910625\tfilled; entity did not exist then\n");
  EXPECT_EQ(streams.errors,
            "quorvane-adif: 4 records: 4 filled, 0 kept, 0 unresolved, 0 invalid, 0 mobile, "
            "1 whitelist-blocked, 1 outside entity dates\n");
}

// Contacts dated after the data they were judged with are counted and noted in the report,
// whatever came of them; the log itself is written as without the count.
TEST(AdifCommandTest, TellsOfContactsDatedAfterTheData) {
  TempDirectory dir;
  const std::string cty =
      dir.Write("cty.csv", "K,United States,291,NA,5,8,37.60,91.87,5.0,K W =VER20140101;\n");
  const std::string report = dir.Path("report.tsv");
  const std::string log =
      "<CALL:4>K1AB<QSO_DATE:8>20131231<EOR>\n"
      "<CALL:4>K1AB<QSO_DATE:8>20140101<EOR>\n"  // the data's own day
      "<CALL:4>K1AB<QSO_DATE:8>20240101<EOR>\n"
      "<CALL:5>3B7AB<QSO_DATE:8>20240102<EOR>\n"
      "<CALL:4>K1AB<QSO_DATE:4>2024<EOR>\n"  // no date to judge by
      "<CALL:4>K1AB<EOR>\n";
  MemoryStreams streams(log);
  EXPECT_EQ(RunAdifCommand({"--cty", cty, "--fields", "DXCC", "--report", report}, streams, {}),
            command_line::kExitOk);
  EXPECT_EQ(streams.output,
            "<CALL:4>K1AB<QSO_DATE:8>20131231<DXCC:3>291<EOR>\n"
            "<CALL:4>K1AB<QSO_DATE:8>20140101<DXCC:3>291<EOR>\n"
            "<CALL:4>K1AB<QSO_DATE:8>20240101<DXCC:3>291<EOR>\n"
            "<CALL:5>3B7AB<QSO_DATE:8>20240102<EOR>\n"
            "<CALL:4>K1AB<QSO_DATE:4>2024<DXCC:3>291<EOR>\n"
            "<CALL:4>K1AB<DXCC:3>291<EOR>\n");
  EXPECT_EQ(streams.errors,
            "quorvane-adif: 6 records: 5 filled, 0 kept, 1 unresolved, 0 invalid, 0 mobile, "
            "2 dated after the data (20140101)\n");
  EXPECT_EQ(ReadFile(report),
            "record\tcall\tqso_date\twhy\n"
            "3\tK1AB\t20240101\tfilled; dated after the data\n"
            "4\t3B7AB\t20240102\tunresolved; dated after the data\n");

  // Club Log's data is judged by its file's date.
  const std::string xml = dir.Write("cty.xml", kClublogTestData);
  MemoryStreams clublog("<CALL:6>OK1ABC<QSO_DATE:8>20140413<EOR>\n");
  EXPECT_EQ(RunAdifCommand({"--clublog", xml}, clublog, {}), command_line::kExitOk);
  EXPECT_NE(clublog.errors.find(", 1 dated after the data (20140412)\n"), std::string::npos)
      << clublog.errors;
}

// Without a file named, the newest copy found is read (Club Log's data too, as quorvane-update
// installs it); a file named that is older than that copy is read all the same, and said to be.
TEST(AdifCommandTest, ReadsTheNewestDataFoundAndTellsOfAnOlderOneNamed) {
  TempDirectory dir;
  platform::DataSearch search;
  search.userFolder = dir.Path("user");
  search.installedFolder = dir.Path("installed");
  std::filesystem::create_directories(search.userFolder);
  std::filesystem::create_directories(search.installedFolder);
  // The two copies tell themselves apart by their CQ zone.
  const auto cty = [](const char* zone, const char* version) {
    return std::string("K,United States,291,NA,") + zone + ",8,37.60,91.87,5.0,K =VER" + version +
           ";\n";
  };
  dir.Write("user/cty.csv", cty("3", "20230101"));
  dir.Write("installed/cty.csv", cty("4", "20260603"));
  dir.Write("user/cty.xml.gz", kClublogTestData);
  const std::string log = "<CALL:4>K1AB<QSO_DATE:8>20140101<EOR>\n";

  MemoryStreams found(log);
  EXPECT_EQ(RunAdifCommand({"--fields", "CQZ"}, found, search), command_line::kExitOk);
  EXPECT_NE(found.output.find("<CQZ:1>4"), std::string::npos) << found.output;

  const std::string named = search.userFolder + "/cty.csv";
  MemoryStreams older(log);
  EXPECT_EQ(RunAdifCommand({"--cty", named, "--fields", "CQZ"}, older, search),
            command_line::kExitOk);
  EXPECT_NE(older.output.find("<CQZ:1>3"), std::string::npos) << older.output;
  EXPECT_EQ(older.errors.substr(0, older.errors.find('\n') + 1),
            "quorvane-adif: " + named + ": version 20230101, older than " + search.installedFolder +
                "/cty.csv (20260603); reading the file named\n");

  // A bare --clublog leaves a log's name, or a word without a '.', to be the input.
  ScopedCurrentDirectory inside(dir.Path());
  for (const char* input : {"log.adi", "QSOS.ADIF", "qsos"}) {
    dir.Write(input, "<CALL:6>OK1ABC<QSO_DATE:8>20140101<EOR>\n");
    MemoryStreams clublog;
    EXPECT_EQ(RunAdifCommand({"--clublog", input}, clublog, search), command_line::kExitOk)
        << input << clublog.errors;
    EXPECT_NE(clublog.output.find("CZECH REPUBLIC"), std::string::npos) << clublog.output;
  }
}

TEST(AdifCommandTest, UsageErrorsEndWithCodeTwo) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--in-place"},
           {"a.adi", "b.adi"},
           {"-o", "x.adi", "--in-place", "a.adi"},
           {"--fields", "STATE"},
           {"--cty"},
           {"--cty", "cty.csv", "--clublog", "cty.xml"},
           {"--from", "JN4"},
           {"--from", "JN48", "--fields", "DXCC,BAND"},
       }) {
    MemoryStreams streams;
    EXPECT_EQ(RunAdifCommand(arguments, streams, {}), command_line::kExitUsage) << arguments[0];
    EXPECT_NE(streams.errors.find("Usage: quorvane-adif"), std::string::npos);
  }
}

// DISTANCE and BAND come with the entity's fields when asked for; the report tells why either
// was not given, for a record filled or not, and the summary counts them.
TEST(AdifCommandTest, FillsDistanceAndBandAndReportsWhyNot) {
  TempDirectory folder;
  const std::string report = folder.Path("report.tsv");
  MemoryStreams streams(
      "<EOH>\n"
      "<CALL:5>K1ABC <GRIDSQUARE:4>FN42 <FREQ:5>7.074 <EOR>\n"
      "<CALL:5>K1ABC <MY_GRIDSQUARE:4>FN42 <GRIDSQUARE:4>FN31 <FREQ:4>14.9 <EOR>\n"
      "<FREQ:2>50 <EOR>\n");
  EXPECT_EQ(RunAdifCommand({"--cty", CtyFile(), "--fields", "DXCC,DISTANCE,BAND", "--from", "fn31",
                            "--report", report},
                           streams, {}),
            command_line::kExitOk);
  EXPECT_EQ(streams.output,
            "<EOH>\n"
            "<CALL:5>K1ABC <GRIDSQUARE:4>FN42 <FREQ:5>7.074 <DXCC:3>291 <DISTANCE:3>199 "
            "<BAND:3>40m <EOR>\n"
            "<CALL:5>K1ABC <MY_GRIDSQUARE:4>FN42 <GRIDSQUARE:4>FN31 <FREQ:4>14.9 <DXCC:3>291 "
            "<DISTANCE:3>199 <EOR>\n"
            "<FREQ:2>50 <BAND:2>6m <EOR>\n");
  EXPECT_EQ(streams.errors,
            "quorvane-adif: 3 records: 2 filled, 0 kept, 1 unresolved, 0 invalid, 0 mobile; "
            "DISTANCE: 2 filled, 0 kept, 1 not given; BAND: 2 filled, 0 kept, 1 not given\n");
  EXPECT_EQ(ReadFile(report),
            "record\tcall\tqso_date\twhy\n"
            "2\tK1ABC\t\tfilled; BAND: FREQ is in no ADIF band\n"
            "3\t\t\tno CALL; DISTANCE: no GRIDSQUARE\n");

  // Only BAND: no call is looked at, and only what BAND needs is counted or reported.
  MemoryStreams bandOnly("<CALL:4>Q1ZZ <EOR><CALL:4>K1AB <FREQ:2>50 <EOR>");
  EXPECT_EQ(
      RunAdifCommand({"--cty", CtyFile(), "--fields", "band", "--report", report}, bandOnly, {}),
      command_line::kExitOk);
  EXPECT_EQ(bandOnly.output, "<CALL:4>Q1ZZ <EOR><CALL:4>K1AB <FREQ:2>50 <BAND:2>6m <EOR>");
  EXPECT_EQ(bandOnly.errors, "quorvane-adif: 2 records; BAND: 1 filled, 0 kept, 1 not given\n");
  EXPECT_EQ(ReadFile(report), "record\tcall\tqso_date\twhy\n1\tQ1ZZ\t\tBAND: no FREQ\n");
}

// Outside text in a message (an option, a file name) never reaches the terminal as a control.
TEST(AdifCommandTest, MessagesShowOutsideTextAsGlyphs) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--bogus\x1b]0;pwned\a"},
           {"--cty", "no\x1b[2Jsuch.csv"},
       }) {
    MemoryStreams streams;
    EXPECT_NE(RunAdifCommand(arguments, streams, {}), command_line::kExitOk);
    EXPECT_EQ(streams.errors.find('\x1b'), std::string::npos) << streams.errors;
    EXPECT_EQ(streams.errors.find('\a'), std::string::npos) << streams.errors;
  }
}

}  // namespace
}  // namespace quorvane
