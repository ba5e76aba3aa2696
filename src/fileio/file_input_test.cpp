#include "fileio/file_input.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/error_table.h"
#include "testing/fake_file_access.h"
#include "testing/temp_directory.h"

namespace quorvane {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class FileInputTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ErrorNumber ignored = 0;
    CloseFile(ignored);
    UseFileAccess(nullptr);
  }

  // Every line of the file, read as the loader reads it; afterwards a further read must fail
  // with 62 and give the empty text.
  std::vector<std::string> ReadAll(const std::string& path) {
    ErrorNumber errorNumber = 0;
    OpenForInput(1, path, errorNumber);
    EXPECT_EQ(errorNumber, 0);
    std::vector<std::string> lines;
    while (!AtEndOfFile(1, errorNumber)) {
      lines.push_back(ReadTextLine(1, errorNumber));
      if (lines.size() > 100) break;
    }
    EXPECT_EQ(errorNumber, 0) << "while reading";
    EXPECT_EQ(ReadTextLine(1, errorNumber), "");
    EXPECT_EQ(errorNumber, kErrorInputPastEnd);
    EXPECT_TRUE(AtEndOfFile(1, errorNumber));
    CloseFile(errorNumber);
    return lines;
  }

  TempDirectory dir_;
};

TEST_F(FileInputTest, LineRules) {
  const std::string x127(127, 'x');
  const std::string long600(600, 'L');
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF, last line without a line end", "A\r\nB", {"A", "B"}},
      {"a lone LF is text", std::string("A\nB\r\n"), {"A\nB"}},
      {"LF then CR", "\n\r", {"\n"}},
      {"CR CR is an empty line", "A\r\rB", {"A", "", "B"}},
      {"a lone CR ends a line", "A\rB\r", {"A", "B"}},
      {"Ctrl-Z in mid-line ends the data",
       "AB\x1A"
       "CD\r\nEF\r\n",
       {"AB"}},
      {"Ctrl-Z at a line start",
       "AB\r\n\x1A"
       "CD",
       {"AB"}},
      {"empty file", "", {}},
      {"CR LF split across the buffer", x127 + "\r\nnext", {x127, "next"}},
      {"CR at the buffer's end, no LF", x127 + "\rnext", {x127, "next"}},
      {"600-byte line", long600 + "\r\nz", {long600, "z"}},
      {"NUL and tab are text", std::string("a\0b\tc\r\n", 7), {std::string("a\0b\tc", 5)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THAT(ReadAll(dir_.Write("data", c.bytes)), ElementsAreArray(c.lines));
  }
}

TEST_F(FileInputTest, OpeningErrorsAndTheirTexts) {
  const std::string existing = dir_.Write("data", "A\r\n");
  std::filesystem::create_directory(dir_.Path() / "dir");
  const std::string tooLong = dir_.Path(std::string(300, 'n')) + "*";
  const struct {
    const char* what;
    FileNumber number;
    std::string name;
    int error;
    const char* text;
  } cases[] = {
      {"missing file", 2, dir_.Path("missing"), 53, "File not found"},
      {"missing directory", 2, dir_.Path("nodir/missing"), 76, "Path not found"},
      {"held open by another opener", 2, existing, 70, "Permission denied"},
      {"a directory", 2, dir_.Path("dir"), 70, "Permission denied"},
      {"number already open", 1, dir_.Path("missing"), 55, "File is open"},
      {"negative number", -1, existing, 52, "Bad file name or number"},
      {"empty name", 2, "", 64, "Bad file name"},
      {"star", 2, dir_.Path("*.txt"), 64, "Bad file name"},
      {"question mark", 2, dir_.Path("dat?"), 64, "Bad file name"},
      // The name is cut to 255 characters before it is looked at, star and all.
      {"long name", 2, tooLong, 53, "File not found"},
  };
  ErrorNumber errorNumber = 0;
  OpenForInput(1, existing, errorNumber);
  ASSERT_EQ(errorNumber, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    errorNumber = 0;
    OpenForInput(c.number, c.name, errorNumber);
    EXPECT_EQ(errorNumber, c.error);
    EXPECT_EQ(ErrorText(errorNumber), c.text);
  }
  // File 1 was not touched by the failed attempts, and file 2 stayed free.
  errorNumber = 0;
  EXPECT_EQ(ReadTextLine(1, errorNumber), "A");
  EXPECT_EQ(ReadTextLine(2, errorNumber), "");
  EXPECT_EQ(errorNumber, kErrorBadFileNameOrNumber);
}

TEST_F(FileInputTest, FailedOpeningLeavesTheNumberFree) {
  ErrorNumber errorNumber = 0;
  OpenForInput(1, dir_.Path("Prefix.txt"), errorNumber);
  EXPECT_EQ(errorNumber, kErrorFileNotFound);

  dir_.Write("Prefix.txt", "line");
  errorNumber = 0;
  OpenForInput(1, dir_.Path("Prefix.txt"), errorNumber);
  EXPECT_EQ(errorNumber, 0);
  EXPECT_EQ(ReadTextLine(1, errorNumber), "line");
}

TEST_F(FileInputTest, RelativeNamesAreTakenFromTheCurrentDirectory) {
  dir_.Write("Prefix.txt", "here\r\n");
  ScopedCurrentDirectory inside(dir_.Path());
  ErrorNumber errorNumber = 0;
  OpenForInput(1, "Prefix.txt", errorNumber);
  EXPECT_EQ(errorNumber, 0);
  EXPECT_EQ(ReadTextLine(1, errorNumber), "here");
}

TEST_F(FileInputTest, NumbersThatAreNotOpen) {
  ErrorNumber errorNumber = 0;
  EXPECT_EQ(ReadTextLine(3, errorNumber), "");
  EXPECT_EQ(errorNumber, kErrorBadFileNameOrNumber);
  EXPECT_TRUE(AtEndOfFile(3, errorNumber));
  EXPECT_EQ(errorNumber, kErrorFileNotFound);
}

TEST_F(FileInputTest, ErrorNumberIsNeverClearedBySuccess) {
  const std::string first = dir_.Write("first", "");
  const std::string second = dir_.Write("second", "B\r\n");
  ErrorNumber errorNumber = 0;
  OpenForInput(1, first, errorNumber);
  OpenForInput(2, second, errorNumber);
  EXPECT_EQ(ReadTextLine(1, errorNumber), "");
  EXPECT_EQ(errorNumber, kErrorInputPastEnd);
  EXPECT_EQ(ReadTextLine(2, errorNumber), "B");
  EXPECT_EQ(errorNumber, kErrorInputPastEnd);
}

TEST_F(FileInputTest, CloseFileClosesEveryFile) {
  ErrorNumber errorNumber = 0;
  CloseFile(errorNumber);  // nothing open: nothing happens
  EXPECT_EQ(errorNumber, 0);

  const std::string path = dir_.Write("data", "A\r\n");
  OpenForInput(1, path, errorNumber);
  OpenForInput(2, dir_.Write("other", "B\r\n"), errorNumber);
  CloseFile(errorNumber);
  EXPECT_EQ(errorNumber, 0);
  EXPECT_TRUE(AtEndOfFile(1, errorNumber));
  EXPECT_TRUE(AtEndOfFile(2, errorNumber));
  // The lock went with the handle: the file opens again.
  errorNumber = 0;
  OpenForInput(7, path, errorNumber);
  EXPECT_EQ(errorNumber, 0);
}

#ifndef _WIN32  // a named pipe made with mkfifo
TEST_F(FileInputTest, PipeIsReadAsTheOtherKind) {
  const std::string fifo = dir_.Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Hold the write end open while the data goes in, so the pipe keeps it until read.
  const int writer = open(fifo.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  const std::string bytes =
      "A\r\nB\rC\x1A"
      "D";
  ASSERT_EQ(write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));

  ErrorNumber errorNumber = 0;
  OpenForInput(1, fifo, errorNumber);
  close(writer);
  ASSERT_EQ(errorNumber, 0);
  std::vector<std::string> lines;
  while (!AtEndOfFile(1, errorNumber) && lines.size() < 10) {
    lines.push_back(ReadTextLine(1, errorNumber));
  }
  // The LF after a CR is not looked for on a pipe: it begins the next line.
  EXPECT_THAT(lines, ElementsAre("A", "\nB", "C"));
  EXPECT_EQ(errorNumber, 0);
  EXPECT_EQ(ReadTextLine(1, errorNumber), "");
  EXPECT_EQ(errorNumber, kErrorInputPastEnd);
}
#endif

// What file input asks of the platform, through a fake in its place.
class FileInputPlatformTest : public FileInputTest {
 protected:
  void SetUp() override { UseFileAccess(&fake_); }
  FakeFileAccess fake_;
};

TEST_F(FileInputPlatformTest, OpensWithTheWindowsArgumentsAndQuietErrorMode) {
  fake_.AddFile(u"Pr\u00E9fix.txt", "A\r\n");
  fake_.errorMode = 5;
  ErrorNumber errorNumber = 0;
  OpenForInput(1,
               "Pr\xE9"
               "fix.txt",
               errorNumber);
  ASSERT_EQ(errorNumber, 0);

  const FakeFileAccess::OpenArguments& open = fake_.lastOpen;
  EXPECT_EQ(open.name, u"Pr\u00E9fix.txt");
  EXPECT_EQ(open.desiredAccess, 0x80000000u);
  EXPECT_EQ(open.shareMode, 0u);
  ASSERT_TRUE(open.hasSecurity);
  EXPECT_EQ(open.security.length, 12u);
  EXPECT_EQ(open.security.securityDescriptor, nullptr);
  EXPECT_TRUE(open.security.inheritHandle);
  EXPECT_EQ(open.creationDisposition, 3u);
  EXPECT_EQ(open.flagsAndAttributes, 0x80u);

  // Each call runs in error mode 0x8001 with the last error cleared, and the caller's mode
  // comes back after it; a disk file is read from offset 0, 128 bytes at a time.
  EXPECT_THAT(fake_.log, ElementsAre("mode 32769", "clear", "open", "mode 5", "mode 32769", "clear",
                                     "type", "mode 5", "mode 32769", "clear", "seek 0", "mode 5",
                                     "mode 32769", "clear", "read 128", "mode 5"));
  EXPECT_EQ(fake_.errorMode, 5u);
}

TEST_F(FileInputPlatformTest, DiskFileIsReadInPiecesOf128Bytes) {
  fake_.AddFile(u"big", std::string(300, 'a'));
  ErrorNumber errorNumber = 0;
  OpenForInput(1, "big", errorNumber);
  fake_.log.clear();
  EXPECT_EQ(ReadTextLine(1, errorNumber), std::string(300, 'a'));
  std::vector<std::string> calls;
  for (const std::string& call : fake_.log) {
    if (call.rfind("seek", 0) == 0 || call.rfind("read", 0) == 0) calls.push_back(call);
  }
  EXPECT_THAT(calls,
              ElementsAre("seek 128", "read 128", "seek 256", "read 128", "seek 300", "read 128"));
}

TEST_F(FileInputPlatformTest, OtherKindIsReadABufferAtATime) {
  fake_.AddFile(u"con", "AB\r\n", platform::kFileTypeChar);
  ErrorNumber errorNumber = 0;
  OpenForInput(1, "con", errorNumber);
  EXPECT_EQ(ReadTextLine(1, errorNumber), "AB");
  EXPECT_EQ(ReadTextLine(1, errorNumber), "\n");
  std::vector<std::string> reads;
  for (const std::string& call : fake_.log) {
    if (call.rfind("read", 0) == 0 || call.rfind("seek", 0) == 0) reads.push_back(call);
  }
  // The LF after the CR is not waited for: it begins the next line even from the same buffer.
  EXPECT_THAT(reads, ElementsAre("read 128", "read 128"));
}

TEST_F(FileInputPlatformTest, EndOfFileCodeOnAPipeIsTheEndOfTheData) {
  fake_.AddFile(u"pipe", "AB", platform::kFileTypePipe);
  fake_.Fail(FakeFileAccess::Call::Read, 38, 2);
  ErrorNumber errorNumber = 0;
  OpenForInput(1, "pipe", errorNumber);
  EXPECT_EQ(ReadTextLine(1, errorNumber), "AB");
  EXPECT_EQ(errorNumber, 0);
}

TEST_F(FileInputPlatformTest, FailedReadGivesTheEmptyTextAndLeavesTheFileOpen) {
  fake_.AddFile(u"disk", std::string(200, 'a') + "\r\nB\r\n");
  ErrorNumber errorNumber = 0;
  OpenForInput(1, "disk", errorNumber);
  fake_.Fail(FakeFileAccess::Call::Read, 23);  // CRC error
  EXPECT_EQ(ReadTextLine(1, errorNumber), "");
  EXPECT_EQ(errorNumber, 72);
  // The part that failed is read again at the next call.
  errorNumber = 0;
  EXPECT_FALSE(AtEndOfFile(1, errorNumber));
  EXPECT_EQ(ReadTextLine(1, errorNumber), std::string(72, 'a'));
  EXPECT_EQ(ReadTextLine(1, errorNumber), "B");
  EXPECT_EQ(errorNumber, 0);
}

TEST_F(FileInputPlatformTest, OpeningFailuresReleaseTheHandle) {
  fake_.AddFile(u"data", "A");
  const struct {
    const char* what;
    FakeFileAccess::Call call;
    std::uint32_t code;
    int error;
  } cases[] = {
      {"first read", FakeFileAccess::Call::Read, 5, 70},
      {"first seek", FakeFileAccess::Call::Seek, 87, 5},
      {"file type", FakeFileAccess::Call::Type, 6, 51},
      {"disk full", FakeFileAccess::Call::Read, 112, 61},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake_.Fail(c.call, c.code);
    ErrorNumber errorNumber = 0;
    OpenForInput(1, "data", errorNumber);
    EXPECT_EQ(errorNumber, c.error);
    EXPECT_EQ(fake_.OpenHandles(), 0u);
    errorNumber = 0;
    AtEndOfFile(1, errorNumber);
    EXPECT_EQ(errorNumber, kErrorFileNotFound);  // the number stayed free
  }
}

TEST_F(FileInputPlatformTest, RefusalWithoutAReasonIsStillAFailure) {
  fake_.AddFile(u"data", "A");
  fake_.Fail(FakeFileAccess::Call::Open, 0);
  ErrorNumber errorNumber = 0;
  OpenForInput(1, "data", errorNumber);
  EXPECT_EQ(errorNumber, kErrorPathFileAccess);
}

TEST_F(FileInputPlatformTest, CloseReportsTheFirstFailureAfterClosingAll) {
  fake_.AddFile(u"a", "A");
  fake_.AddFile(u"b", "B");
  fake_.AddFile(u"c", "C");
  ErrorNumber errorNumber = 0;
  OpenForInput(1, "a", errorNumber);
  OpenForInput(2, "b", errorNumber);
  OpenForInput(3, "c", errorNumber);
  // Newest first: c closes, b fails with 6, a fails with 5.
  fake_.Fail(FakeFileAccess::Call::Close, 6, 1);
  fake_.Fail(FakeFileAccess::Call::Close, 5, 2);
  CloseFile(errorNumber);
  EXPECT_EQ(errorNumber, 51);
  EXPECT_EQ(fake_.OpenHandles(), 0u);
  EXPECT_TRUE(AtEndOfFile(1, errorNumber));
}

TEST_F(FileInputPlatformTest, LongNameIsCutTo255Characters) {
  const std::string name(300, 'n');
  ErrorNumber errorNumber = 0;
  OpenForInput(1, name, errorNumber);
  EXPECT_EQ(fake_.lastOpen.name, std::u16string(255, u'n'));
}

// A name from outside goes to the system as it stands: no cut, no characters of its own refused
// but the NUL that would end it early.
TEST_F(FileInputPlatformTest, WideNameReachesTheSystemWhole) {
  const std::u16string name = std::u16string(300, u'n') + u"?*\u0434\u6570";
  fake_.AddFile(name, "A\r\n");
  ErrorNumber errorNumber = 0;
  OpenForInput(1, std::u16string_view(name), errorNumber);
  EXPECT_EQ(errorNumber, 0);
  EXPECT_EQ(fake_.lastOpen.name, name);
  EXPECT_EQ(ReadTextLine(1, errorNumber), "A");
  CloseFile(errorNumber);
  for (const std::u16string& bad : {std::u16string(), std::u16string(u"a\0b", 3)}) {
    errorNumber = 0;
    OpenForInput(2, std::u16string_view(bad), errorNumber);
    EXPECT_EQ(errorNumber, kErrorBadFileName);
  }
}

TEST_F(FileInputPlatformTest, ALineLongerThanItsBoundFailsWithOutOfMemory) {
  fake_.AddFile(u"data", std::string(1000, 'a') + "\r\n" + std::string(300, 'b') + "\r\n",
                platform::kFileTypePipe);
  ErrorNumber errorNumber = 0;
  OpenForInput(1, "data", errorNumber);
  EXPECT_EQ(ReadTextLine(1, errorNumber, 999), "");
  EXPECT_EQ(errorNumber, kErrorOutOfMemory);
  CloseFile(errorNumber);
  errorNumber = 0;
  OpenForInput(1, "data", errorNumber);
  EXPECT_EQ(ReadTextLine(1, errorNumber, 1000), std::string(1000, 'a'));
  EXPECT_EQ(errorNumber, 0);
  // On a pipe the LF after the CR begins the next line, one byte too many for its bound.
  EXPECT_EQ(ReadTextLine(1, errorNumber, 300), "");
  EXPECT_EQ(errorNumber, kErrorOutOfMemory);
}

using FileInputDeathTest = FileInputPlatformTest;

TEST_F(FileInputDeathTest, FatalReadFailureEndsTheProcessSilently) {
  fake_.AddFile(u"data", std::string(200, 'a'));
  ErrorNumber errorNumber = 0;
  OpenForInput(1, "data", errorNumber);
  fake_.Fail(FakeFileAccess::Call::Read, 7);
  EXPECT_EXIT(ReadTextLine(1, errorNumber), ::testing::ExitedWithCode(255), "^$");
}

}  // namespace
}  // namespace quorvane
