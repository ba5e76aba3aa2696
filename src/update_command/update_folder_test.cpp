#include "update_command/update_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_directory.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

TEST(UpdateFolder, ThePointerNamesTheDataInUseAndTheOneBefore) {
  struct Case {
    std::string pointer;  // empty: no pointer file
    std::string current;  // empty: the data is in the folder itself
    std::string previous;
  };
  const std::vector<Case> cases = {
      {"", "", ""},
      {"data.2\ndata.1\n", "data.2", "data.1"},
      {"data.2\r\ndata.1\r\n", "data.2", "data.1"},
      {"data.2", "data.2", ""},
      {"data.3\ndata.1\n", "", ""},  // a subfolder that is not there
      {"data.2\ndata.2\n", "data.2", ""},
      {"data.2\ndata.3\n", "data.2", ""},
      {"../data.2\ndata.1\n", "", ""},  // no subfolder's name
  };
  for (const Case& c : cases) {
    TempDirectory folder;
    fs::create_directory(folder.Path() / "data.1");
    fs::create_directory(folder.Path() / "data.2");
    if (!c.pointer.empty()) folder.Write("current", c.pointer);
    const std::string root = folder.Path().string();
    const Installed installed = ReadInstalled(root);
    EXPECT_EQ(installed.current, c.current) << c.pointer;
    EXPECT_EQ(installed.previous, c.previous) << c.pointer;
    EXPECT_EQ(installed.folder, c.current.empty() ? root : root + "/" + c.current) << c.pointer;
  }
}

TEST(UpdateFolder, AnInstallSwitchesToANewSubfolderAndKeepsOnlyTheOneBefore) {
  TempDirectory folder;
  const std::string root = folder.Path().string();
  std::string staging;
  std::string error;
  FileSet first;
  first.files = {{"cty.csv", "one"}};
  first.validators = {{"cty.csv", {"\"v1\"", "Wed, 03 Jun 2026 08:30:04 GMT"}},
                      {"cty.xml.gz", {"\"gone\"", ""}}};
  ASSERT_TRUE(InstallFileSet(root, ReadInstalled(root), first, {}, staging, error)) << error;
  EXPECT_EQ(staging, root + "/data.1");
  fs::create_directory(folder.Path() / "data.7");  // what a killed run left

  Installed installed = ReadInstalled(root);
  EXPECT_EQ(installed.current, "data.1");
  ASSERT_EQ(installed.validators.size(), 1u);  // only those of the files installed
  EXPECT_EQ(installed.validators["cty.csv"].etag, "\"v1\"");
  EXPECT_EQ(installed.validators["cty.csv"].lastModified, "Wed, 03 Jun 2026 08:30:04 GMT");
  FileSet second;
  second.files = {{"cty.csv", "two"}};
  ASSERT_TRUE(InstallFileSet(root, installed, second, {}, staging, error)) << error;
  EXPECT_EQ(staging, root + "/data.8");
  EXPECT_FALSE(fs::exists(folder.Path() / "data.7"));

  installed = ReadInstalled(root);
  EXPECT_EQ(installed.current, "data.8");
  EXPECT_EQ(installed.previous, "data.1");
  std::string bytes;
  EXPECT_TRUE(ReadInstalledFile(installed, "cty.csv", bytes) && bytes == "two") << bytes;
  EXPECT_FALSE(ReadInstalledFile(installed, "Prefix.txt", bytes));

  ASSERT_TRUE(SwitchBack(root, installed, error)) << error;
  installed = ReadInstalled(root);
  EXPECT_EQ(installed.current, "data.1");
  EXPECT_EQ(installed.previous, "data.8");
  EXPECT_TRUE(ReadInstalledFile(installed, "cty.csv", bytes) && bytes == "one") << bytes;
}

}  // namespace
}  // namespace quorvane
