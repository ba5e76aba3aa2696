#include "cty_convert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
  return SourceTree() / "tools" / "quorvane-cty-convert" / "testdata";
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
      {"Latin-1 name", "OH0,\xC5land,5,EU,15,18,60.13,-20.37,-2.0,OH0;",
       "line 1: not cty.csv data: a name is not UTF-8 text of the Latin-1 letters"},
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

  fs::path dir_;
  std::ostringstream errors_;
};

TEST_F(CtyConvertFileTest, WritesThePrefixFileInPlaceOfTheOldOne) {
  Write("cty.csv", "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,3B8;\n");
  Write("Prefix.txt", "old");
  EXPECT_EQ(Convert("cty.csv", "Prefix.txt"), 0);
  EXPECT_EQ(ReadFile(dir_ / "Prefix.txt").substr(0, 7), "Prefix\t");
  EXPECT_EQ(errors_.str(), "");
  EXPECT_FALSE(fs::exists(dir_ / "Prefix.txt.partial"));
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
  EXPECT_FALSE(fs::exists(dir_ / "new.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "nodir"));
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace quorvane
