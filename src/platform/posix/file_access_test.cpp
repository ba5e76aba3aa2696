#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_access.h"
#include "platform/posix/file_access_posix.h"

namespace quorvane::platform {
namespace {

namespace fs = std::filesystem;

class PosixFileAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quorvane-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    SetFileLockCall(nullptr);
    std::error_code ignored;
    fs::permissions(dir_ / "locked", fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
  }

  std::u16string Name(const std::string& relative) const {
    const std::string path = (dir_ / relative).string();
    return std::u16string(path.begin(), path.end());
  }

  void Write(const std::string& relative, const std::string& bytes) const {
    std::ofstream(dir_ / relative, std::ios::binary) << bytes;
  }

  // Opens as sequential input does; the last-error code comes back through code.
  FileHandle Open(const std::u16string& name, std::uint32_t& code, std::uint32_t share = 0) {
    const SecurityAttributes security{12, nullptr, true};
    access_.SetLastError(0);
    const FileHandle file =
        access_.OpenFile(name, kGenericRead, share, &security, kOpenExisting, kFileAttributeNormal);
    code = access_.GetLastError();
    return file;
  }

  FileAccess& access_ = SystemFileAccess();
  fs::path dir_;
};

TEST(PosixFileErrorsTest, ErrnoGivesTheCodeWindowsGives) {
  const struct {
    int errnum;
    std::uint32_t code;
  } cases[] = {
      {ENOENT, 2},       {ENOTDIR, 3}, {EACCES, 5}, {EPERM, 5},          {EISDIR, 5},
      {EWOULDBLOCK, 32}, {EMFILE, 4},  {ENFILE, 4}, {ENOMEM, 8},         {EBADF, 6},
      {ENOSPC, 112},     {EINVAL, 87}, {EIO, 1117}, {ENAMETOOLONG, 206}, {EHOSTDOWN, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowsCodeFromErrno(c.errnum), c.code) << "errno " << c.errnum;
  }
}

TEST(PosixFileErrorsTest, WideNamesBecomeUtf8UpToTheFirstNul) {
  EXPECT_EQ(PathFromWide(u"Prefix.txt"), "Prefix.txt");
  EXPECT_EQ(PathFromWide(u"Pr\u00FCfix\u20AC"),
            "Pr\xC3\xBC"
            "fix\xE2\x82\xAC");
  EXPECT_EQ(PathFromWide(std::u16string(u"ab\0cd", 5)), "ab");
  EXPECT_EQ(PathFromWide(u"\U0001F4E1"), "\xF0\x9F\x93\xA1");
  EXPECT_EQ(PathFromWide(std::u16string(1, u'\xD800') + u"x"), "\xEF\xBF\xBDx");
}

TEST_F(PosixFileAccessTest, OpeningFailuresGiveTheWindowsCodes) {
  Write("file", "x");
  fs::create_directory(dir_ / "dir");
  const struct {
    const char* name;
    std::uint32_t code;
  } cases[] = {
      {"missing", kErrorFileNotFound},
      {"nodir/missing", kErrorPathNotFound},
      {"file/below", kErrorPathNotFound},
      {"dir", kErrorAccessDenied},
  };
  for (const auto& c : cases) {
    std::uint32_t code = 0;
    EXPECT_EQ(Open(Name(c.name), code), kInvalidFileHandle) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
  }
  std::uint32_t code = 0;
  EXPECT_EQ(Open(u"", code), kInvalidFileHandle);
  EXPECT_EQ(code, kErrorPathNotFound);
}

TEST_F(PosixFileAccessTest, UnreadableFileIsAccessDenied) {
  Write("locked", "x");
  Write("readable", "x");
  fs::permissions(dir_ / "locked", fs::perms::none);
  fs::permissions(dir_ / "readable", fs::perms::owner_read | fs::perms::others_read);
  fs::permissions(dir_, fs::perms::others_exec, fs::perm_options::add);
  // Root reads every file, so the opening runs in a child process that first drops to an
  // unprivileged user. The readable file beside the locked one proves that the user reaches
  // the folder, so that only the locked file's own permissions can refuse it.
  enum : int { kCannotDrop = 100, kFolderOutOfReach, kOpened };
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    if (geteuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
      const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
      if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(kCannotDrop);
    }
    std::uint32_t code = 0;
    if (Open(Name("readable"), code) == kInvalidFileHandle) _exit(kFolderOutOfReach);
    if (Open(Name("locked"), code) != kInvalidFileHandle) _exit(kOpened);
    _exit(static_cast<int>(std::min<std::uint32_t>(code, kCannotDrop - 1)));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  const int result = WEXITSTATUS(status);
  ASSERT_NE(result, kCannotDrop) << "could not drop to an unprivileged user";
  ASSERT_NE(result, kFolderOutOfReach) << dir_ << " is out of the unprivileged user's reach";
  ASSERT_NE(result, kOpened) << "the locked file opened";
  EXPECT_EQ(static_cast<std::uint32_t>(result), kErrorAccessDenied);
}

TEST_F(PosixFileAccessTest, SecondOpenerIsRefusedUntilTheFirstCloses) {
  Write("data", "abc");
  std::uint32_t code = 0;
  const FileHandle first = Open(Name("data"), code);
  ASSERT_NE(first, kInvalidFileHandle);
  EXPECT_EQ(Open(Name("data"), code), kInvalidFileHandle);
  EXPECT_EQ(code, kErrorSharingViolation);

  EXPECT_TRUE(access_.CloseHandle(first));
  const FileHandle again = Open(Name("data"), code);
  ASSERT_NE(again, kInvalidFileHandle);
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(access_.CloseHandle(again));
}

int lockErrno = 0;
int FailingLock(int, int) {
  errno = lockErrno;
  return -1;
}

TEST_F(PosixFileAccessTest, OnlyAnotherHolderOfTheLockRefusesTheOpening) {
  Write("data", "abc");
  SetFileLockCall(&FailingLock);
  const struct {
    int errnum;
    bool opens;
  } cases[] = {
      {EWOULDBLOCK, false},  // another opener holds it
      {ENOLCK, true},        // no locks on this file system
      {EBADF, true},         // NFS on a read-only descriptor
      {EOPNOTSUPP, true},   {EINVAL, true}, {EIO, true},
  };
  for (const auto& c : cases) {
    lockErrno = c.errnum;
    std::uint32_t code = 0;
    const FileHandle file = Open(Name("data"), code);
    if (!c.opens) {
      EXPECT_EQ(file, kInvalidFileHandle) << "errno " << c.errnum;
      EXPECT_EQ(code, kErrorSharingViolation) << "errno " << c.errnum;
      continue;
    }
    ASSERT_NE(file, kInvalidFileHandle) << "errno " << c.errnum;
    EXPECT_EQ(code, 0u);
    char bytes[4] = {};
    std::uint32_t read = 0;
    EXPECT_TRUE(access_.ReadFile(file, bytes, sizeof bytes, read));
    EXPECT_EQ(std::string(bytes, read), "abc");
    access_.CloseHandle(file);
  }
}

TEST_F(PosixFileAccessTest, SharedReadersMayOpenTogether) {
  Write("data", "abc");
  std::uint32_t code = 0;
  const FileHandle first = Open(Name("data"), code, 1);
  const FileHandle second = Open(Name("data"), code, 1);
  EXPECT_NE(first, kInvalidFileHandle);
  EXPECT_NE(second, kInvalidFileHandle);
  access_.CloseHandle(first);
  access_.CloseHandle(second);
}

TEST_F(PosixFileAccessTest, SeeksAndReadsToTheEnd) {
  Write("data", "0123456789");
  std::uint32_t code = 0;
  const FileHandle file = Open(Name("data"), code);
  ASSERT_NE(file, kInvalidFileHandle);
  EXPECT_EQ(access_.GetFileType(file), kFileTypeDisk);

  char buffer[8];
  std::uint32_t got = 0;
  EXPECT_EQ(access_.SetFilePointer(file, 6, nullptr, kFileBegin), 6u);
  ASSERT_TRUE(access_.ReadFile(file, buffer, sizeof buffer, got));
  EXPECT_EQ(std::string(buffer, got), "6789");
  ASSERT_TRUE(access_.ReadFile(file, buffer, sizeof buffer, got));
  EXPECT_EQ(got, 0u);

  std::int32_t high = 0;
  EXPECT_EQ(access_.SetFilePointer(file, 2, &high, kFileBegin), 2u);
  EXPECT_EQ(high, 0);
  ASSERT_TRUE(access_.ReadFile(file, buffer, 3, got));
  EXPECT_EQ(std::string(buffer, got), "234");

  access_.SetLastError(0);
  EXPECT_EQ(access_.SetFilePointer(file, -1, nullptr, 1 /* FILE_CURRENT */), 4u);
  EXPECT_EQ(access_.SetFilePointer(file, -10, nullptr, 1), kInvalidSetFilePointer);
  EXPECT_EQ(access_.GetLastError(), kErrorNegativeSeek);
  EXPECT_TRUE(access_.CloseHandle(file));
}

// Small reads are served from bytes read ahead: two files read in turn, a relative move and a
// move back must each still find the bytes where the reader stands.
TEST_F(PosixFileAccessTest, SmallReadsOfTwoFilesInTurnKeepTheirPlaces) {
  std::string first(200000, '\0');
  std::string second(1000, '\0');
  for (std::size_t i = 0; i < first.size(); ++i)
    first[i] = static_cast<char>('a' + i % 26);
  for (std::size_t i = 0; i < second.size(); ++i)
    second[i] = static_cast<char>('0' + i % 10);
  Write("first", first);
  Write("second", second);
  std::uint32_t code = 0;
  const FileHandle a = Open(Name("first"), code);
  const FileHandle b = Open(Name("second"), code);
  ASSERT_NE(a, kInvalidFileHandle);
  ASSERT_NE(b, kInvalidFileHandle);

  std::string readA;
  std::string readB;
  char buffer[128];
  std::uint32_t got = 0;
  for (int round = 0; round < 4; ++round) {
    ASSERT_TRUE(access_.ReadFile(a, buffer, sizeof buffer, got));
    readA.append(buffer, got);
    ASSERT_TRUE(access_.ReadFile(b, buffer, 100, got));
    readB.append(buffer, got);
  }
  ASSERT_TRUE(access_.ReadFile(a, buffer, sizeof buffer, got));
  readA.append(buffer, got);
  EXPECT_EQ(readA, first.substr(0, 640));
  EXPECT_EQ(readB, second.substr(0, 400));
  EXPECT_EQ(access_.SetFilePointer(a, 10, nullptr, 1 /* FILE_CURRENT */), 650u);
  ASSERT_TRUE(access_.ReadFile(a, buffer, 5, got));
  EXPECT_EQ(std::string(buffer, got), first.substr(650, 5));
  EXPECT_EQ(access_.SetFilePointer(b, 990, nullptr, kFileBegin), 990u);
  ASSERT_TRUE(access_.ReadFile(b, buffer, sizeof buffer, got));
  EXPECT_EQ(std::string(buffer, got), second.substr(990));

  // To the end past the first 64 KiB, 128 bytes at a time, each read moved to as sequential input
  // moves it.
  std::uint32_t at = 655;
  readA = first.substr(0, at);
  for (;;) {
    ASSERT_EQ(access_.SetFilePointer(a, static_cast<std::int32_t>(at), nullptr, kFileBegin), at);
    ASSERT_TRUE(access_.ReadFile(a, buffer, sizeof buffer, got));
    if (got == 0) break;
    readA.append(buffer, got);
    at += got;
  }
  EXPECT_EQ(readA, first);
  EXPECT_TRUE(access_.CloseHandle(a));
  EXPECT_TRUE(access_.CloseHandle(b));
}

TEST_F(PosixFileAccessTest, PipesAndDevicesAreNotDiskFiles) {
  // A FIFO whose writer comes after the opening is read to its end, not taken as empty.
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    usleep(200 * 1000);
    const int fd = open((dir_ / "fifo").c_str(), O_WRONLY);
    const bool written = fd >= 0 && write(fd, "late", 4) == 4;
    _exit(written ? 0 : 1);
  }
  std::uint32_t code = 0;
  const FileHandle fifo = Open(Name("fifo"), code);
  ASSERT_NE(fifo, kInvalidFileHandle);
  EXPECT_EQ(access_.GetFileType(fifo), kFileTypePipe);
  std::string read;
  char buffer[16];
  std::uint32_t got = 0;
  while (access_.ReadFile(fifo, buffer, sizeof buffer, got) && got > 0)
    read.append(buffer, got);
  EXPECT_EQ(read, "late");
  access_.CloseHandle(fifo);
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  EXPECT_EQ(status, 0);

  const FileHandle null = Open(u"/dev/null", code);
  ASSERT_NE(null, kInvalidFileHandle);
  EXPECT_EQ(access_.GetFileType(null), kFileTypeChar);
  access_.CloseHandle(null);
}

TEST_F(PosixFileAccessTest, ClosedHandleIsAnInvalidHandle) {
  Write("data", "abc");
  std::uint32_t code = 0;
  const FileHandle file = Open(Name("data"), code);
  ASSERT_TRUE(access_.CloseHandle(file));
  access_.SetLastError(0);
  EXPECT_FALSE(access_.CloseHandle(file));
  EXPECT_EQ(access_.GetLastError(), kErrorInvalidHandle);
}

}  // namespace
}  // namespace quorvane::platform
