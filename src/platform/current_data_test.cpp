#include <filesystem>
#include <fstream>
#include <string>

#include "gtest/gtest.h"
#include "platform/data_folder.h"
#include "testing/temp_directory.h"

namespace quorvane::platform {
namespace {

// The pointer leads only into a subfolder of the update's own naming that is there; anything
// else leaves the folder itself in use, as before any update.
TEST(CurrentDataFolderTest, FollowsThePointerOnlyToAnUpdatesSubfolder) {
  TempDirectory temp;
  const std::string folder = temp.Path().string();
  std::filesystem::create_directory(temp.Path() / "data.12");
  EXPECT_EQ(CurrentDataFolder(folder), folder);  // no pointer
  struct Case {
    const char* pointer;
    std::string folder;
  } cases[] = {
      {"data.12\ndata.11\n", folder + "/data.12"},
      {"data.12\r\n", folder + "/data.12"},
      {"data.13\ndata.12\n", folder},  // gone
      {"../data.12\n", folder},
      {"data.\n", folder},
      {"data.1x\n", folder},
      {"", folder},
  };
  for (const Case& c : cases) {
    std::ofstream(temp.Path() / std::string(kDataPointerName), std::ios::binary) << c.pointer;
    EXPECT_EQ(CurrentDataFolder(folder), c.folder) << c.pointer;
  }
}

}  // namespace
}  // namespace quorvane::platform
