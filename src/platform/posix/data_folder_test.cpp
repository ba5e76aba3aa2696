#include "platform/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <string>

#include "gtest/gtest.h"
#include "testing/temp_directory.h"

namespace quorvane::platform {
namespace {

// A data folder is trusted only when nobody but its owner (root or the user) could have put
// files there or above it.
TEST(DataFolderTest, TrustsOnlyFoldersNobodyElseCanWriteTo) {
  // The system's own folders are; the folder itself need not exist.
  EXPECT_TRUE(FolderIsTrusted("/usr/share/quorvane-nowhere"));
  EXPECT_FALSE(FolderIsTrusted("relative/share/quorvane"));
  EXPECT_FALSE(FolderIsTrusted(""));

  // A prefix that others can write to is not, nor anything below it. Where the temporary
  // folder itself lies under a folder everybody writes to (/tmp), nothing below it is.
  TempDirectory temp;
  const std::string root = temp.Path().string();
  const std::string prefix = root + "/prefix";
  const std::string data = prefix + "/share/quorvane";
  ASSERT_EQ(mkdir(prefix.c_str(), 0755), 0);
  ASSERT_EQ(chmod(root.c_str(), 0755), 0);
  const bool aboveTrusted = FolderIsTrusted(root);
  struct Case {
    mode_t mode;
    bool trusted;
  } cases[] = {{0755, true}, {0700, true}, {0775, false}, {0777, false}, {01777, false}};
  for (const Case& c : cases) {
    ASSERT_EQ(chmod(prefix.c_str(), c.mode), 0);
    EXPECT_EQ(FolderIsTrusted(data), c.trusted && aboveTrusted) << std::oct << c.mode;
  }
  EXPECT_FALSE(FolderIsTrusted("/tmp/share/quorvane"));  // /tmp is everybody's
}

// What refusing to write over an input rests on: any name or link leading to the same file.
TEST(DataFolderTest, SameFileFollowsEveryNameToTheFile) {
  TempDirectory temp;
  const std::string dir = temp.Path().string();
  const std::string file = dir + "/cty.csv";
  const std::string other = dir + "/other.csv";
  for (const std::string& path : {file, other}) {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  ASSERT_EQ(symlink(file.c_str(), (dir + "/soft").c_str()), 0);
  ASSERT_EQ(link(file.c_str(), (dir + "/hard").c_str()), 0);
  ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0755), 0);
  struct Case {
    std::string second;
    bool same;
  } cases[] = {{file, true},          {dir + "/sub/../cty.csv", true},
               {dir + "/soft", true}, {dir + "/hard", true},
               {other, false},        {dir + "/missing", false}};
  for (const Case& c : cases)
    EXPECT_EQ(SameFile(file, c.second), c.same) << c.second;
  EXPECT_FALSE(SameFile(dir + "/missing", dir + "/missing"));
}

// Only a plain file may be opened twice (a check, then the read) without taking a writer's bytes.
TEST(DataFolderTest, IsRegularFileFollowsLinksToPlainFilesOnly) {
  TempDirectory temp;
  const std::string dir = temp.Path().string();
  const std::string file = temp.Write("Prefix.txt", "x");
  ASSERT_EQ(symlink(file.c_str(), (dir + "/soft").c_str()), 0);
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  EXPECT_TRUE(IsRegularFile(file));
  EXPECT_TRUE(IsRegularFile(dir + "/soft"));
  for (const std::string& other : {dir, dir + "/fifo", dir + "/missing", std::string("/dev/null")})
    EXPECT_FALSE(IsRegularFile(other)) << other;
}

}  // namespace
}  // namespace quorvane::platform
