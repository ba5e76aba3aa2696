#include "convert_command/cty_convert.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "testing/source_tree.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

fs::path TestData() {
  return SourceTree() / "src" / "convert_command" / "testdata";
}

TEST(CtyConvertTest, SampleBecomesThePrefixFile) {
  // WAE mark dropped from the primary prefix, exact calls and overrides left out, a prefix
  // that comes back with other overrides listed once, an entity of exact calls only listing
  // them (but a WAE-only one kept with an empty list), and a UTF-8 name made Windows-1252.
  const std::string input = ReadFile(TestData() / "cty_sample.csv");
  ASSERT_FALSE(input.empty()) << "no sample in " << TestData();
  std::string output;
  std::string error;
  ASSERT_TRUE(ConvertCty(input, output, error)) << error;
  EXPECT_EQ(output, ReadFile(TestData() / "Prefix_sample.txt"));

  // CR LF line ends and blank lines in the source change nothing.
  std::string crlf;
  for (char c : input) {
    if (c == '\n') crlf += "\r\n\r";
    crlf += c;
  }
  std::string again;
  ASSERT_TRUE(ConvertCty(crlf, again, error)) << error;
  EXPECT_EQ(again, output);
}

TEST(CtyConvertTest, RejectsWhatIsNotCtyData) {
  const std::string good = "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,3B8;\n";
  std::string tooMany;
  for (int i = 0; i < 641; ++i)
    tooMany += good;
  // Prefixes of 30 characters, distinct: 34,000 make a line of more than 1 MiB.
  const auto manyPrefixes = [](int count) {
    std::string line = "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,";
    for (int i = 0; i < count; ++i) {
      const std::string number = std::to_string(i);
      line += "P" + std::string(29 - number.size(), '0') + number + ' ';
    }
    return line + ";\n";
  };
  std::string tooBig;
  for (int i = 0; i < 5; ++i)
    tooBig += manyPrefixes(30000);
  const struct {
    const char* what;
    std::string input;
    const char* error;
  } cases[] = {
      {"cty.dat", "\nMauritius:  39:  53:  AF:  -20.35:  -57.50:  -4.0:  3B8:\n    3B8;\n",
       "line 2: not cty.csv data: this is cty.dat, which lacks the DXCC entity numbers"},
      {"nine fields", "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,3B8;",
       "line 1: not cty.csv data: 9 comma-separated fields where cty.csv has 10"},
      {"second line bad", good + "3B8,Mauritius,165,XX,39,53,-20.35,-57.50,-4.0,3B8;",
       "line 2: not cty.csv data: unknown continent 'XX'"},
      {"zone", "3B8,Mauritius,165,AF,41,53,-20.35,-57.50,-4.0,3B8;",
       "line 1: not cty.csv data: CQ zone or ITU zone out of range"},
      {"number", "3B8,Mauritius,x,AF,39,53,-20.35,-57.50,-4.0,3B8;",
       "line 1: not cty.csv data: the DXCC entity number is not a number"},
      {"no semicolon", "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,3B8",
       "line 1: not cty.csv data: the prefix list does not end with ';'"},
      {"lower-case prefix", "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,3b8;",
       "line 1: not cty.csv data: '3b8' is no prefix or call"},
      {"open override", "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,3B8(39;",
       "line 1: not cty.csv data: '3B8(39' is no prefix or call"},
      {"DXCC out of range", "3B8,Mauritius,99999,AF,39,53,-20.35,-57.50,-4.0,3B8;",
       "line 1: not cty.csv data: the DXCC entity number is out of range (1 to 999)"},
      {"DXCC 0", "3B8,Mauritius,0,AF,39,53,-20.35,-57.50,-4.0,3B8;",
       "line 1: not cty.csv data: the DXCC entity number is out of range (1 to 999)"},
      {"UTC offset too far", "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-99.0,3B8;",
       "line 1: not cty.csv data: the UTC offset is no number of hours from -24 to 24"},
      {"UTC offset too long",
       "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4." + std::string(100000, '0') + ",3B8;",
       "line 1: not cty.csv data: the UTC offset is no number of hours from -24 to 24"},
      {"long name", "3B8," + std::string(101, 'M') + ",165,AF,39,53,-20.35,-57.50,-4.0,3B8;",
       "line 1: not cty.csv data: a name longer than 100 bytes"},
      {"long prefix",
       "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,3B8 " + std::string(33, 'P') + ";",
       "line 1: not cty.csv data: a prefix or call longer than 32 characters"},
      {"long primary prefix",
       std::string(33, 'P') + ",Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,3B8;",
       "line 1: not cty.csv data: a primary prefix longer than 32 characters"},
      {"long line", manyPrefixes(34000),
       "line 1: not cty.csv data: its line of Prefix.txt would be longer than the 1 MiB the "
       "program reads"},
      {"large file", tooBig, "Prefix.txt would be larger than the 4 MiB the program reads"},
      {"Latin-1 name", "OH0,\xC5land,5,EU,15,18,60.13,-20.37,-2.0,OH0;",
       "line 1: not cty.csv data: a name is not UTF-8 text"},
      {"name beyond Windows-1252",
       "JA,\xE6\x97\xA5\xE6\x9C\xAC,339,AS,25,45,36.40,-138.38,-9.0,JA;",
       "line 1: not cty.csv data: a name holds a character that Windows-1252 cannot show"},
      // U+070B: two bytes of UTF-8, no byte of Windows-1252 (cut to one it would be VT).
      {"two-byte name beyond Windows-1252",
       "3D2,Co\xDC\x8Bius,176,OC,32,56,-18.00,-178.00,-12.0,3D2;",
       "line 1: not cty.csv data: a name holds a character that Windows-1252 cannot show"},
      {"tab in a name", "OH0,A\tB,5,EU,15,18,60.13,-20.37,-2.0,OH0;",
       "line 1: not cty.csv data: control character in a name"},
      {"binary",
       std::string("\x7F"
                   "ELF\x02\x01\x00",
                   7),
       "line 1: not cty.csv data: 1 comma-separated fields where cty.csv has 10"},
      {"empty", "\n\n", "no entities: not cty.csv data"},
      {"more than the table holds", tooMany,
       "641 entities, more than the 640 the program's table holds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string output = "untouched";
    std::string error;
    EXPECT_FALSE(ConvertCty(c.input, output, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(output, "untouched");
  }
}

class CtyConvertFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quorvane-cty-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  int Convert(const std::string& input, const std::string& output) {
    return ConvertCtyFile((dir_ / input).string(), (dir_ / output).string(), errors_);
  }

  // What the folder holds: nothing may be left behind.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.insert(entry.path().filename().string());
    return names;
  }

  fs::path dir_;
  std::ostringstream errors_;
};

TEST_F(CtyConvertFileTest, WritesThePrefixFileInPlaceOfTheOldOne) {
  Write("cty.csv", "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,3B8;\n");
  Write("Prefix.txt", "old");
  EXPECT_EQ(Convert("cty.csv", "Prefix.txt"), 0);
  EXPECT_EQ(ReadFile(dir_ / "Prefix.txt").substr(0, 7), "Prefix\t");
  EXPECT_EQ(errors_.str(), "");
  EXPECT_EQ(Names(), (std::set<std::string>{"Prefix.txt", "cty.csv"}));
}

TEST_F(CtyConvertFileTest, FailureLeavesNothingBehind) {
  Write("cty.dat", "Mauritius:  39:  53:  AF:  -20.35:  -57.50:  -4.0:  3B8:\n    3B8;\n");
  Write("Prefix.txt", "old");
  EXPECT_EQ(Convert("cty.dat", "Prefix.txt"), 1);
  EXPECT_NE(errors_.str().find("not cty.csv data"), std::string::npos) << errors_.str();
  EXPECT_EQ(ReadFile(dir_ / "Prefix.txt"), "old");

  EXPECT_EQ(Convert("cty.dat", "new.txt"), 1);
  EXPECT_EQ(Convert("missing.csv", "new.txt"), 1);
  Write("cty.csv", "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,3B8;\n");
  EXPECT_EQ(Convert("cty.csv", "nodir/new.txt"), 1);
  EXPECT_EQ(Names(), (std::set<std::string>{"Prefix.txt", "cty.csv", "cty.dat"}));
}

#ifndef _WIN32
// What the destination is decides what is replaced: the file a link points to, never a device
// or a pipe; the replaced file keeps its permissions, and a file that happens to have the name
// of an old temporary one is none of the converter's business.
TEST_F(CtyConvertFileTest, DestinationsAreReplacedSafely) {
  Write("cty.csv", "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,3B8;\n");
  Write("target.txt", "old");
  fs::permissions(dir_ / "target.txt", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("target.txt", dir_ / "link.txt");
  Write("Prefix.txt.partial", "someone else's");
  ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0600), 0);

  EXPECT_EQ(Convert("cty.csv", "link.txt"), 0) << errors_.str();
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(ReadFile(dir_ / "target.txt").substr(0, 7), "Prefix\t");
  EXPECT_EQ(fs::status(dir_ / "target.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  EXPECT_EQ(Convert("cty.csv", "Prefix.txt"), 0);
  EXPECT_EQ(ReadFile(dir_ / "Prefix.txt.partial"), "someone else's");

  EXPECT_EQ(Convert("cty.csv", "pipe"), 1);
  EXPECT_NE(errors_.str().find("pipe: cannot write: not a regular file"), std::string::npos)
      << errors_.str();
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
  EXPECT_EQ(Names(), (std::set<std::string>{"Prefix.txt", "Prefix.txt.partial", "cty.csv",
                                            "link.txt", "pipe", "target.txt"}));
}
#endif

}  // namespace
}  // namespace quorvane
