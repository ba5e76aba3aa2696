#include "cty/cty_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cty/cty_test_data.h"
#include "testing/source_tree.h"
#include "testing/temp_directory.h"

namespace quorvane {
namespace {

// The data the project ships: every entity with its DXCC (ADIF) number, and its version.
TEST(CtyFileTest, ShippedDataIsWholeAndDated) {
  CtyData data;
  std::string error;
  ASSERT_TRUE(ReadCtyFile((SourceTree() / "data" / "cty.csv").string(), data, error)) << error;
  EXPECT_EQ(data.format, CtyFormat::kCsv);
  EXPECT_EQ(data.entities.size(), 346u);
  EXPECT_EQ(CtyVersion(data), "20260603");
  for (const CtyEntity& entity : data.entities) {
    EXPECT_FALSE(entity.dxcc.empty()) << entity.name;
    EXPECT_EQ(entity.dxcc.find_first_not_of("0123456789"), std::string_view::npos) << entity.name;
  }
}

TEST(CtyFileTest, FilesThatCannotBeReadSayWhy) {
  TempDirectory dir;
  std::filesystem::create_directory(dir.Path() / "folder");
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {dir.Path("missing.csv"), ": cannot read: No such file or directory"},
#ifndef _WIN32
      {dir.Path("folder"), ": cannot read: Is a directory"},
#endif
      {dir.Write("empty.csv", ""), ": no entities: not cty.csv data"},
  };
  for (const auto& c : cases) {
    CtyData data;
    std::string error;
    EXPECT_FALSE(ReadCtyFile(c.path, data, error));
    EXPECT_EQ(error.substr(0, c.path.size() + c.message.size()), c.path + c.message) << error;
  }
}

TEST(CtyFileTest, SearchPassesOverMissingFilesOnly) {
  TempDirectory dir;
  const std::string good = dir.Write("good.csv", kCtyTestData);
  const std::string bad = dir.Write("bad.csv", "not cty data\n");
  const std::string missing = dir.Path("missing.csv");
  CtyData data;
  std::string found;
  std::string error;
  ASSERT_TRUE(FindCtyFile({missing, good, bad}, data, found, error)) << error;
  EXPECT_EQ(found, good);

  found.clear();
  EXPECT_FALSE(FindCtyFile({missing, bad, good}, data, found, error));
  EXPECT_EQ(found, bad);
  EXPECT_EQ(error.substr(0, bad.size() + 1), bad + ":");

  found.clear();
  EXPECT_FALSE(FindCtyFile({missing, missing}, data, found, error));
  EXPECT_EQ(found, "");
  EXPECT_EQ(error, "no cty data: none of " + missing + ", " + missing + " is there");
}

}  // namespace
}  // namespace quorvane
