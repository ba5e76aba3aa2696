#include "platform/input_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/temp_directory.h"

namespace quorvane::platform {
namespace {

TEST(InputFileTest, TellsWhatWasOpenedAndWhyNot) {
  TempDirectory dir;
  const std::string file = dir.Write("data.txt", "12345");
  std::filesystem::create_directory(dir.Path("folder"));
  std::string error;
  InputFile regular;
  ASSERT_TRUE(regular.Open(file, error)) << error;
  EXPECT_EQ(regular.KnownSize(), 5);
  EXPECT_FALSE(regular.IsDevice());
  InputFile device;
  ASSERT_TRUE(device.Open("/dev/null", error)) << error;
  EXPECT_TRUE(device.IsDevice());
  EXPECT_EQ(device.KnownSize(), -1);

  const struct {
    std::string path;
    OpenFailure failure;
    const char* error;
  } refused[] = {
      {dir.Path("missing"), OpenFailure::kMissing, "No such file or directory"},
      {dir.Path("data.txt/below"), OpenFailure::kMissing, "Not a directory"},
      {dir.Path("folder"), OpenFailure::kDirectory, "Is a directory"},
  };
  for (const auto& r : refused) {
    InputFile input;
    OpenFailure failure = OpenFailure::kOther;
    EXPECT_FALSE(input.Open(r.path, error, &failure)) << r.path;
    EXPECT_EQ(failure, r.failure) << r.path;
    EXPECT_EQ(error, r.error) << r.path;
  }
}

TEST(InputFileTest, ReadsAFileWholeWithinItsBound) {
  TempDirectory dir;
  const std::string big(3 << 20, 'x');
  dir.Write("big", big);
  std::string text;
  std::string why;
  ASSERT_TRUE(ReadWholeFile(dir.Path("big"), 3 << 20, "test data", text, why)) << why;
  EXPECT_EQ(text, big);
  text.clear();
  EXPECT_FALSE(ReadWholeFile(dir.Path("big"), (3 << 20) - 1, "test data", text, why));
  EXPECT_EQ(why, "larger than 2 MiB: not test data");
  EXPECT_FALSE(ReadWholeFile("/dev/zero", 1 << 20, "test data", text, why));
  EXPECT_EQ(why, "cannot read: a device, not a data file");
  bool missing = false;
  EXPECT_FALSE(ReadWholeFile(dir.Path("none"), 1 << 20, "test data", text, why, &missing));
  EXPECT_TRUE(missing);
}

TEST(InputFileTest, FirstLineKeepsItsEndAndStopsAtItsBoundOrANul) {
  TempDirectory dir;
  std::filesystem::create_directory(dir.Path("folder"));
  const struct {
    std::string bytes;
    std::string line;
  } cases[] = {
      {"Prefix\tVER20260603\r\nDL\tGermany\r\n", "Prefix\tVER20260603\r\n"},
      {"no line end", "no line end"},
      {"", ""},
      {std::string("cut\0here\n", 9), "cut"},
      {std::string(40, 'a'), std::string(28, 'a')},
  };
  std::string line;
  for (const auto& c : cases) {
    ASSERT_TRUE(ReadFirstLine(dir.Write("Prefix.txt", c.bytes), 28, line));
    EXPECT_EQ(line, c.line) << c.bytes;
  }
  line = "old";
  EXPECT_TRUE(ReadFirstLine(dir.Path("folder"), 100, line));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(ReadFirstLine(dir.Path("missing"), 100, line));
}

}  // namespace
}  // namespace quorvane::platform
