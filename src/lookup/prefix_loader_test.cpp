#include "lookup/prefix_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fileio/error_number.h"
#include "fileio/file_input.h"
#include "lookup/prefix_entity.h"
#include "lookup/prefix_search.h"
#include "lookup/recording_lookup_output.h"
#include "testing/fake_file_access.h"
#include "testing/source_tree.h"
#include "testing/temp_directory.h"

namespace quorvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kHeader = "Prefix\tName\tDXCC\tContinent\tCQ\tITU\tUTC\tPrefixes\r\n";

class PrefixLoaderTest : public ::testing::Test {
 protected:
  // Loads the bytes as Prefix.txt in a directory of their own.
  Text Load(const std::string& bytes) {
    dir_.Write("Prefix.txt", bytes);
    return LoadHere();
  }
  Text LoadHere() {
    ScopedCurrentDirectory inside(dir_.Path());
    return LoadPrefixTable(table_, output_);
  }

  // The cells of entry e, fields 0 to 8.
  std::vector<std::string> Entry(std::int32_t e) const {
    std::vector<std::string> cells;
    for (std::int32_t f = 0; f <= 8; ++f)
      cells.push_back(table_.GetCell(e, f));
    return cells;
  }

  TempDirectory dir_;
  PrefixTable table_;
  RecordingOutput output_;
};

TEST_F(PrefixLoaderTest, FieldsGoToTheirCells) {
  const Text result =
      Load(std::string(kHeader) +
           "DL\t\"Fed. \"Rep\"\"\t230\tEU\t14\t28\t-1.0\tDA DB DL\t9th\t10th\r\n" +
           "F\tFrance\t227\r\n" + " K \t United States \t291\tNA\t05\t08\t5.0\t\"AA\" K\r\n");
  EXPECT_EQ(result, "");
  EXPECT_THAT(output_.calls, IsEmpty());
  EXPECT_EQ(table_.GetCell(0, 1), " 3");
  // Ten fields: the ninth and tenth are ignored; quotes go from the name only.
  EXPECT_THAT(Entry(1),
              ElementsAre("", "Fed. Rep", "230", "DL", "EU", "14", "28", "-1.0", "DA DB DL"));
  // Three fields: the rest are empty.
  EXPECT_THAT(Entry(2), ElementsAre("", "France", "227", "F", "", "", "", "", ""));
  // Nothing is trimmed, and quotes elsewhere stay.
  EXPECT_THAT(Entry(3), ElementsAre("", " United States ", "291", " K ", "NA", "05", "08", "5.0",
                                    "\"AA\" K"));
  // The typed view reads every column back from its cell, in the file's order.
  std::string line;
  AppendPrefixFileLine(line, ReadPrefixEntity(table_, 3));
  EXPECT_EQ(line, " K \t United States \t291\tNA\t05\t08\t5.0\t\"AA\" K");
  line.clear();
  AppendPrefixFileLine(line, ReadPrefixEntity(table_, 641));
  EXPECT_EQ(line, "\t\t\t\t\t\t\t");
  for (std::int32_t f = 0; f <= 8; ++f) {
    if (f != 1) {
      EXPECT_EQ(table_.GetCell(0, f), "") << f;
    }
  }
}

TEST_F(PrefixLoaderTest, FilesWithoutEntries) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"header only", kHeader},
      {"header without a line end", "Prefix\tName"},
      {"empty file", ""},
      // Lines that end with LF alone are all one header line.
      {"LF line ends", "Prefix\tName\nDL\tGermany\nF\tFrance\n"},
      {"Ctrl-Z right after the header", std::string(kHeader) + "\x1A"
                                                               "DL\tGermany\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PrefixTable fresh;
    table_ = fresh;
    EXPECT_EQ(Load(c.bytes), "");
    EXPECT_EQ(table_.GetCell(0, 1), "");
    EXPECT_EQ(table_.GetCell(1, 1), "");
    EXPECT_THAT(output_.calls, IsEmpty());
  }
}

TEST_F(PrefixLoaderTest, BlankLineIsAnEntryOfItsOwn) {
  Load(std::string(kHeader) + "A\tFirst\r\n\r\nC\tThird\r");
  EXPECT_EQ(table_.GetCell(0, 1), " 3");
  EXPECT_THAT(Entry(2), ElementsAre("", "", "", "", "", "", "", "", ""));
  EXPECT_EQ(table_.GetCell(3, 1), "Third");
}

TEST_F(PrefixLoaderTest, CtrlZEndsTheData) {
  Load(std::string(kHeader) +
       "A\tFirst\r\nB\tSec\x1A"
       "ond\r\nC\tThird\r\n");
  EXPECT_EQ(table_.GetCell(0, 1), " 2");
  EXPECT_EQ(table_.GetCell(2, 1), "Sec");
  EXPECT_EQ(table_.GetCell(3, 1), "");
}

TEST_F(PrefixLoaderTest, LinesPast640AreCountedButNotStored) {
  std::string bytes = kHeader;
  for (int i = 1; i <= 641; ++i)
    bytes += "P\tEntity " + std::to_string(i) + "\r\n";
  EXPECT_EQ(Load(bytes), "");
  EXPECT_EQ(table_.GetCell(0, 1), " 641");
  EXPECT_EQ(table_.GetCell(1, 1), "Entity 1");
  EXPECT_EQ(table_.GetCell(640, 1), "Entity 640");
  // The file is closed again at the end of the load: its number names no open file.
  ErrorNumber errorNumber = 0;
  AtEndOfFile(1, errorNumber);
  EXPECT_EQ(errorNumber, kErrorFileNotFound);
}

TEST_F(PrefixLoaderTest, LineThatCannotBeReadIsAnEmptyEntryAndTheLoadGoesOn) {
  // The second data line runs past the first 128 bytes read, and reading the rest fails once:
  // what was read of the line is lost, the line is an entry with every field empty, and the
  // next read starts where the failed one would have.
  FakeFileAccess files;
  files.AddFile(u"Prefix.txt", std::string(kHeader) + "A\tFirst\r\nB\tSecond\t" +
                                   std::string(80, 'x') + "\tTail\r\nC\tThird\r\n");
  UseFileAccess(&files);
  files.Fail(FakeFileAccess::Call::Read, 23, 1);  // a CRC error on the second read
  const Text result = LoadPrefixTable(table_, output_);
  UseFileAccess(nullptr);
  EXPECT_EQ(result, "");
  EXPECT_THAT(output_.calls, IsEmpty());
  EXPECT_EQ(table_.GetCell(1, 1), "First");
  EXPECT_THAT(Entry(2), ElementsAre("", "", "", "", "", "", "", "", ""));
  EXPECT_EQ(table_.GetCell(3, 3), std::string(18, 'x'));
  EXPECT_EQ(table_.GetCell(3, 1), "Tail");
  EXPECT_EQ(table_.GetCell(4, 1), "Third");
  EXPECT_EQ(table_.GetCell(0, 1), " 4");
  EXPECT_EQ(files.OpenHandles(), 0u);
}

TEST_F(PrefixLoaderTest, FileThatCannotBeOpenedIsReportedAndAKeyAwaited) {
  const struct {
    const char* what;
    void (*prepare)(const TempDirectory&);
    const char* number;
    const char* text;
  } cases[] = {
      {"missing", [](const TempDirectory&) {}, " 53", "File not found"},
      {"a directory",
       [](const TempDirectory& dir) { std::filesystem::create_directory(dir.Path("Prefix.txt")); },
       " 70", "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory dir;
    c.prepare(dir);
    RecordingOutput output;
    PrefixTable table;
    Text result;
    {
      ScopedCurrentDirectory inside(dir.Path());
      result = LoadPrefixTable(table, output);
      // The load beneath it gives the number alone, writing nothing.
      EXPECT_EQ(NumberToText(ReadPrefixTable(table, u"Prefix.txt")), c.number);
    }
    // One line: the number as WriteNumber prints it, a space, and the text; then the key.
    EXPECT_THAT(output.calls, ElementsAre(std::string("number:") + c.number,
                                          "text: ", std::string("text:") + c.text, "end", "key"));
    EXPECT_EQ(result, std::string(c.number) + c.text);
    EXPECT_EQ(table.GetCell(0, 1), "");
  }
}

// Past the bounds the file is no prefix data: the load ends as a failed opening does, with 7,
// and the file is closed. Just under them it loads.
// Bounds a thousand times smaller than a load's own, crossed the same ways in a few kilobytes.
TEST_F(PrefixLoaderTest, DataPastItsBoundsEndsTheLoadWithOutOfMemory) {
  const PrefixFileBounds bounds{kMaxPrefixFileBytes >> 10, kMaxPrefixLineBytes >> 10};
  const std::string entry = "X\tName\t1\tEU\t1\t1\t0\t";
  const std::string longLine = entry + std::string(bounds.lineBytes - entry.size(), 'A');
  std::string manyLines = kHeader;
  while (manyLines.size() <= bounds.fileBytes)
    manyLines += entry + "AB CD\r";
  const struct {
    const char* what;
    std::string bytes;
    bool loads;
  } cases[] = {
      {"the longest line", std::string(kHeader) + longLine + "\r\n", true},
      {"a line one byte longer", std::string(kHeader) + longLine + "A\r\n", false},
      {"a line that never ends", std::string(kHeader) + std::string(bounds.fileBytes, 0), false},
      {"too many lines", manyLines, false},
      {"line ends only", std::string(bounds.fileBytes + 2, '\r'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    output_.calls.clear();
    table_ = PrefixTable();
    dir_.Write("Prefix.txt", c.bytes);
    ScopedCurrentDirectory inside(dir_.Path());
    const Text result = LoadPrefixTable(table_, output_, kPrefixFileName, bounds);
    if (c.loads) {
      EXPECT_EQ(result, "");
      EXPECT_EQ(table_.GetCell(0, 1), " 1");
      continue;
    }
    EXPECT_EQ(result, " 7Out of memory");
    EXPECT_THAT(output_.calls,
                ElementsAre("number: 7", "text: ", "text:Out of memory", "end", "key"));
    // The file is closed: the number is free again.
    ErrorNumber errorNumber = 0;
    OpenForInput(1, dir_.Path("Prefix.txt"), errorNumber);
    EXPECT_EQ(errorNumber, 0);
    CloseFile(errorNumber);
  }
}

TEST_F(PrefixLoaderTest, FileHeldOpenElsewhereIsPermissionDenied) {
  const std::string path = dir_.Write("Prefix.txt", std::string(kHeader) + "A\tFirst\r\n");
  ErrorNumber errorNumber = 0;
  OpenForInput(5, path, errorNumber);
  ASSERT_EQ(errorNumber, 0);
  EXPECT_EQ(LoadHere(), " 70Permission denied");
  CloseFile(errorNumber);
  EXPECT_EQ(LoadHere(), "");
  EXPECT_EQ(table_.GetCell(1, 1), "First");
}

// The shipped data, loaded and searched as the program does it.
TEST(PrefixLoaderShippedDataTest, LoadsAndFindsTheEntities) {
  PrefixTable table;
  RecordingOutput output;
  {
    ScopedCurrentDirectory inside(SourceTree() / "data");
    ASSERT_EQ(LoadPrefixTable(table, output), "");
  }
  const int count = std::atoi(table.GetCell(0, 1).c_str());
  EXPECT_GT(count, 300);
  EXPECT_LE(count, 640);

  // The name of every entity that the search writes for a call.
  auto namesFor = [&table](const char* call) {
    RecordingOutput search;
    SearchPrefix(table, call, search);
    std::vector<std::string> names;
    bool lineStart = true;
    for (const std::string& entry : search.calls) {
      if (entry == "end") lineStart = true;
      if (lineStart && entry.rfind("text:", 0) == 0) {
        names.push_back(entry.substr(5));
        lineStart = false;
      }
    }
    return names;
  };
  EXPECT_THAT(namesFor("DL1ABC"), ElementsAre("Fed. Rep. of Germany"));
  EXPECT_THAT(namesFor("W1AW"), ElementsAre("United States"));
  EXPECT_THAT(namesFor("JA1XYZ"), ElementsAre("Japan"));
  EXPECT_THAT(namesFor("VK2ABC"), ElementsAre("Australia"));
  EXPECT_THAT(namesFor("3B8CF"), ElementsAre("Mauritius"));

  RecordingOutput nowhere;
  SearchPrefix(table, "QQ9ZZ", nowhere);
  EXPECT_THAT(nowhere.calls, ElementsAre("clear", "clear", "clear", "clear", "clear", "text:Q",
                                         "text: Prefix not found.", "end"));
}

}  // namespace
}  // namespace quorvane
