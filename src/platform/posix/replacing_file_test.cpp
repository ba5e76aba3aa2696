#include "platform/replacing_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "gtest/gtest.h"
#include "testing/temp_directory.h"

namespace quorvane::platform {
namespace {

std::size_t FilesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
    ++count;
  return count;
}

// A run stopped by TERM, INT or HUP half-way leaves the destination as it was and no temporary
// file beside it.
TEST(ReplacingFileTest, ASignalRemovesTheTemporaryFile) {
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    TempDirectory folder;
    const std::string log = folder.Write("log.adi", "old");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(signalNumber, SIG_DFL);
      ReplacingFile file;
      std::string error;
      if (!file.Create(log, error) || !file.Write(std::string(100000, 'x'), error)) _exit(3);
      raise(signalNumber);
      _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
    EXPECT_EQ(FilesIn(folder.Path()), 1u) << signalNumber;
  }
}

// Root replacing a user's file gives it back to the user, as sed -i does; a device is written
// as it is.
TEST(ReplacingFileTest, KeepsTheOwnerAndWritesDevicesAsTheyAre) {
  TempDirectory folder;
  const std::string path = folder.Write("log.adi", "old");
  const bool root = getuid() == 0;
  if (root) {
    ASSERT_EQ(chown(path.c_str(), 12345, 23456), 0);
  }
  ReplacingFile file;
  std::string error;
  ASSERT_TRUE(file.Create(path, error)) << error;
  ASSERT_TRUE(file.Write("new", error)) << error;
  ASSERT_TRUE(file.Commit(error)) << error;
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  if (root) {
    EXPECT_EQ(std::make_pair(status.st_uid, status.st_gid), std::make_pair(12345u, 23456u));
  }

  ReplacingFile nothing;
  ASSERT_TRUE(nothing.Create("/dev/null", error)) << error;
  ASSERT_TRUE(nothing.Write("thrown away", error)) << error;
  EXPECT_TRUE(nothing.Commit(error)) << error;
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace quorvane::platform
