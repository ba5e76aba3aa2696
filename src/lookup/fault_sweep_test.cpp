// The whole dialogue over a short session, with one platform call made to fail at a time: every
// console call and every file call the session makes, in turn. Whatever fails, the program must
// end, and end as its rules say: a console call's failure is ignored and the dialogue goes on; a
// file that cannot be opened is reported and a key awaited; a read that fails later loses that
// line and the load goes on; a fatal number ends the process with 255.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fileio/error_number.h"
#include "fileio/file_input.h"
#include "lookup/lookup_dialogue.h"
#include "platform/virtual/test_console.h"
#include "testing/fake_file_access.h"

namespace quorvane {
namespace {

using platform::CharCell;
using platform::ConsoleHandle;
using platform::Coord;
using platform::CursorInfo;
using platform::FileHandle;
using platform::InputRecord;
using platform::PixelRect;
using platform::ScreenBufferInfo;
using platform::SmallRect;
using platform::TestConsole;
using platform::WindowHandle;

// More than 128 bytes, so that the load reads the file in more than one piece.
constexpr char kFixture[] =
    "Prefix\tEntity\tDXCC\tCont\tCQ\tITU\tUTC\tPrefixes\r\n"
    "K\t\"United States\"\t291\tNA\t5\t8\t5.0\tK W N AA\r\n"
    "VK\tAustralia\t150\tOC\t30\t59\t-10.0\tVK AX VH\r\n"
    "DL\tGermany\t230\tEU\t14\t28\t-1.0\tDL DA DB\r\n";

// A lookup that finds nothing, one that finds the entry read across the two pieces of the file,
// and the empty entry.
constexpr char16_t kSession[] = u"qq\rvk\r\r";

// Runs that go on past this are taken to hang.
constexpr std::uint64_t kVirtualTimeLimitMs = 120'000;
constexpr std::uint64_t kCallLimit = 1'000'000;

struct Hang {};

// Numbers the platform calls of one run, console and file calls alike, and says when the one
// chosen to fail is reached.
class FaultPlan {
 public:
  explicit FaultPlan(std::uint64_t failAt) : failAt_(failAt) {}

  bool Due(const char* call) {
    if (calls_.size() >= kCallLimit) throw Hang{};
    calls_.push_back(call);
    return calls_.size() == failAt_;
  }

  // The calls made, in order: call number n is calls[n - 1].
  const std::vector<const char*>& Calls() const { return calls_; }

 private:
  std::uint64_t failAt_;
  std::vector<const char*> calls_;
};

// The in-memory console, each call of which can be the one that fails: it then does nothing
// and gives the failure value of the Windows call it stands for.
class FailingConsole : public platform::ConsoleHost {
 public:
  FailingConsole(TestConsole& console, FaultPlan& plan) : console_(console), plan_(plan) {}

  bool GetScreenBufferInfo(ConsoleHandle buffer, ScreenBufferInfo& info) override {
    return !plan_.Due("GetScreenBufferInfo") && console_.GetScreenBufferInfo(buffer, info);
  }
  bool WriteOutput(ConsoleHandle buffer, const CharCell* cells, Coord cellsSize, Coord cellsOrigin,
                   SmallRect& region) override {
    return !plan_.Due("WriteOutput") &&
           console_.WriteOutput(buffer, cells, cellsSize, cellsOrigin, region);
  }
  bool ScrollScreenBuffer(ConsoleHandle buffer, const SmallRect& source, const SmallRect* clip,
                          Coord destination, CharCell fill) override {
    return !plan_.Due("ScrollScreenBuffer") &&
           console_.ScrollScreenBuffer(buffer, source, clip, destination, fill);
  }
  bool SetCursorPosition(ConsoleHandle buffer, Coord position) override {
    return !plan_.Due("SetCursorPosition") && console_.SetCursorPosition(buffer, position);
  }
  bool SetTextAttribute(ConsoleHandle buffer, std::uint16_t attributes) override {
    return !plan_.Due("SetTextAttribute") && console_.SetTextAttribute(buffer, attributes);
  }
  bool FillOutputCharacter(ConsoleHandle buffer, char character, std::uint32_t length, Coord start,
                           std::uint32_t& written) override {
    written = 0;
    return !plan_.Due("FillOutputCharacter") &&
           console_.FillOutputCharacter(buffer, character, length, start, written);
  }
  bool FillOutputAttribute(ConsoleHandle buffer, std::uint16_t attributes, std::uint32_t length,
                           Coord start, std::uint32_t& written) override {
    written = 0;
    return !plan_.Due("FillOutputAttribute") &&
           console_.FillOutputAttribute(buffer, attributes, length, start, written);
  }
  bool GetCursorInfo(ConsoleHandle buffer, CursorInfo& info) override {
    return !plan_.Due("GetCursorInfo") && console_.GetCursorInfo(buffer, info);
  }
  bool SetCursorInfo(ConsoleHandle buffer, const CursorInfo& info) override {
    return !plan_.Due("SetCursorInfo") && console_.SetCursorInfo(buffer, info);
  }
  bool SetScreenBufferSize(ConsoleHandle buffer, Coord size) override {
    return !plan_.Due("SetScreenBufferSize") && console_.SetScreenBufferSize(buffer, size);
  }
  bool SetWindowInfo(ConsoleHandle buffer, bool absolute, const SmallRect& window) override {
    return !plan_.Due("SetWindowInfo") && console_.SetWindowInfo(buffer, absolute, window);
  }
  ConsoleHandle CreateScreenBuffer() override {
    return plan_.Due("CreateScreenBuffer") ? platform::kInvalidHandle
                                           : console_.CreateScreenBuffer();
  }
  bool SetActiveScreenBuffer(ConsoleHandle buffer) override {
    return !plan_.Due("SetActiveScreenBuffer") && console_.SetActiveScreenBuffer(buffer);
  }
  bool SetTitle(std::u16string_view title) override {
    return !plan_.Due("SetTitle") && console_.SetTitle(title);
  }
  std::uint32_t GetTitle(char16_t* buffer, std::uint32_t capacity) override {
    if (plan_.Due("GetTitle")) return 0;
    return console_.GetTitle(buffer, capacity);
  }
  WindowHandle FindWindowByTitle(std::u16string_view title) override {
    return plan_.Due("FindWindowByTitle") ? platform::kNoWindow : console_.FindWindowByTitle(title);
  }
  WindowHandle GetConsoleWindow() override {
    return plan_.Due("GetConsoleWindow") ? platform::kNoWindow : console_.GetConsoleWindow();
  }
  bool GetWindowRect(WindowHandle window, PixelRect& rect) override {
    return !plan_.Due("GetWindowRect") && console_.GetWindowRect(window, rect);
  }
  bool LockWindowUpdate(WindowHandle window) override {
    return !plan_.Due("LockWindowUpdate") && console_.LockWindowUpdate(window);
  }
  bool SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height) override {
    return !plan_.Due("SetWindowPos") && console_.SetWindowPos(window, x, y, width, height);
  }
  bool HasWindowSystem() const override { return console_.HasWindowSystem(); }
  bool PeekInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) override {
    count = 0;
    return !plan_.Due("PeekInput") && console_.PeekInput(input, record, count);
  }
  bool ReadInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) override {
    count = 0;
    return !plan_.Due("ReadInput") && console_.ReadInput(input, record, count);
  }
  // Sleep cannot fail; it is where a run that waits for ever shows.
  void Sleep(std::uint32_t milliseconds) override {
    console_.Sleep(milliseconds);
    if (console_.VirtualMilliseconds() > kVirtualTimeLimitMs) throw Hang{};
  }

 private:
  TestConsole& console_;
  FaultPlan& plan_;
};

// The fake file layer, each call of which can be the one that fails with the given Windows code.
class FailingFiles : public platform::FileAccess {
 public:
  FailingFiles(FakeFileAccess& files, FaultPlan& plan, std::uint32_t code)
      : files_(files), plan_(plan), code_(code) {}

  std::uint32_t SetErrorMode(std::uint32_t mode) override { return files_.SetErrorMode(mode); }
  void SetLastError(std::uint32_t code) override { files_.SetLastError(code); }
  std::uint32_t GetLastError() override { return files_.GetLastError(); }

  FileHandle OpenFile(const std::u16string& name, std::uint32_t desiredAccess,
                      std::uint32_t shareMode, const platform::SecurityAttributes* security,
                      std::uint32_t creationDisposition,
                      std::uint32_t flagsAndAttributes) override {
    if (Fails("OpenFile")) return platform::kInvalidFileHandle;
    return files_.OpenFile(name, desiredAccess, shareMode, security, creationDisposition,
                           flagsAndAttributes);
  }
  std::uint32_t GetFileType(FileHandle file) override {
    return Fails("GetFileType") ? platform::kFileTypeUnknown : files_.GetFileType(file);
  }
  std::uint32_t SetFilePointer(FileHandle file, std::int32_t distanceLow,
                               std::int32_t* distanceHigh, std::uint32_t moveMethod) override {
    if (Fails("SetFilePointer")) return platform::kInvalidSetFilePointer;
    return files_.SetFilePointer(file, distanceLow, distanceHigh, moveMethod);
  }
  bool ReadFile(FileHandle file, void* buffer, std::uint32_t bytesToRead,
                std::uint32_t& bytesRead) override {
    bytesRead = 0;
    return !Fails("ReadFile") && files_.ReadFile(file, buffer, bytesToRead, bytesRead);
  }
  // A handle that fails to close is gone all the same.
  bool CloseHandle(FileHandle file) override {
    const bool closed = files_.CloseHandle(file);
    return !Fails("CloseHandle") && closed;
  }

 private:
  bool Fails(const char* call) {
    if (!plan_.Due(call)) return false;
    files_.SetLastError(code_);
    return true;
  }

  FakeFileAccess& files_;
  FaultPlan& plan_;
  std::uint32_t code_;
};

// What the operator sees when the program has ended.
struct Seen {
  std::vector<CharCell> cells;
  Coord bufferSize;
  Coord cursor;
  bool cursorVisible = false;
  std::u16string title;

  bool operator==(const Seen& other) const {
    return cells.size() == other.cells.size() &&
           std::equal(cells.begin(), cells.end(), other.cells.begin(),
                      [](const CharCell& a, const CharCell& b) {
                        return a.character == b.character && a.attributes == b.attributes;
                      }) &&
           bufferSize == other.bufferSize && cursor == other.cursor &&
           cursorVisible == other.cursorVisible && title == other.title;
  }
};

struct SessionRun {
  bool ended = false;  // false: it hung
  std::uint32_t exitCode = 0;
  std::size_t keysLeft = 0;
  std::size_t handlesLeft = 0;
  bool fileStillOpen = false;
  std::vector<const char*> calls;
  Seen seen;
};

// The session with platform call number failAt failing with the Windows code (0: none fails),
// on a console in a window of its own or, without a window system, drawn in a terminal.
SessionRun RunSession(std::uint64_t failAt, std::uint32_t code, bool windowSystem = true) {
  TestConsole console;
  console.SetWindowSystem(windowSystem);
  console.SetCursorPosition(console.FirstBuffer(), {0, 2});
  for (const char16_t* key = kSession; *key != 0; ++key)
    console.PushKey(*key == u'\r' ? 0x1C : 0x1E, *key);
  FakeFileAccess files;
  files.AddFile(u"Prefix.txt", kFixture);

  FaultPlan plan(failAt);
  FailingConsole host(console, plan);
  FailingFiles failingFiles(files, plan, code);
  UseFileAccess(&failingFiles);

  SessionRun run;
  try {
    ConsoleScreen screen(host);
    screen.StartConsoleScreen(console.FirstBuffer(), console.FirstBuffer());
    ConsoleInput input(host, screen);
    input.StartConsoleInput(console.InputHandle());
    run.exitCode = RunLookupDialogue(screen, input);
    run.ended = true;
  } catch (const Hang&) {
  }
  ErrorNumber errorNumber = 0;
  ReadTextLine(1, errorNumber);
  run.fileStillOpen = errorNumber != kErrorBadFileNameOrNumber;
  CloseFile(errorNumber);  // so that a run that hung mid-load leaves nothing for the next
  UseFileAccess(nullptr);

  run.keysLeft = console.PendingInput();
  run.handlesLeft = files.OpenHandles();
  run.calls = plan.Calls();
  const auto cells = console.Cells(console.FirstBuffer());
  run.seen.cells.assign(cells.begin(), cells.end());
  run.seen.bufferSize = console.BufferSize(console.FirstBuffer());
  run.seen.cursor = console.CursorPosition(console.FirstBuffer());
  run.seen.cursorVisible = console.CursorShape(console.FirstBuffer()).visible;
  run.seen.title = console.Title();
  return run;
}

bool IsFileCall(const std::string& call) {
  return call == "OpenFile" || call == "GetFileType" || call == "SetFilePointer" ||
         call == "ReadFile" || call == "CloseHandle";
}

// The calls made while the file is being opened, the first seek and read among them: their
// failure is a file that cannot be opened.
bool FailsTheOpening(const std::vector<const char*>& calls, std::uint64_t n) {
  const std::string call = calls[n - 1];
  if (call == "OpenFile" || call == "GetFileType") return true;
  if (call != "SetFilePointer" && call != "ReadFile") return false;
  return std::count(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(n), call) == 1;
}

std::u16string RowOf(const Seen& seen, int y) {
  std::u16string row;
  for (int x = 0; x < seen.bufferSize.x; ++x)
    row += seen.cells[static_cast<std::size_t>(y * seen.bufferSize.x + x)].character;
  return row.substr(0, row.find_last_not_of(u' ') + 1);
}

constexpr std::uint32_t kErrorIoDevice = platform::kErrorIoDevice;  // maps to 75
constexpr std::uint32_t kErrorInvalidBlock = 9;                     // maps to 241, fatal

TEST(FaultSweepTest, TheSessionWithoutFailuresIsTheYardstick) {
  const SessionRun run = RunSession(0, 0);
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(run.keysLeft, 1u);  // the release of the last Enter
  EXPECT_EQ(RowOf(run.seen, 0), u"Australia (VK AX VH)");
  EXPECT_EQ(RowOf(run.seen, 1), u"Enter prefix:");
  EXPECT_EQ(run.seen.bufferSize, (Coord{60, 25}));
}

TEST(FaultSweepTest, EveryPlatformCallFailingInTurnEndsAsTheRulesSay) {
  // The failures that leave the last screen other than it is without them, each for its reason.
  // Every other failure is ignored without a trace the operator could see at the end.
  const std::set<std::string> visibleEverywhere = {
      // the screen is not made 60 x 25: the window cannot be made smaller, or a buffer not
      // resized
      "SetWindowInfo",
      "SetScreenBufferSize",
      // the banner is not set (or, in a window, keeps the seven spaces of the window search)
      "SetTitle",
      // text written from a wrong place, or not at all
      "GetScreenBufferInfo",
      "SetCursorPosition",
      "WriteOutput",
      // the screen is not blanked before the result
      "FillOutputCharacter",
      "FillOutputAttribute",
      // the cursor stays shown after the last entry
      "SetCursorInfo",
      // a refill fails in the middle of a data line: that line is lost and its rest becomes an
      // entry of its own, so Australia is not found
      "SetFilePointer",
      "ReadFile",
  };
  std::set<std::string> visibleInAWindow = visibleEverywhere;
  // the window cannot be measured, so the screen is not resized; the title cannot be read
  // back for the window search, so the banner is cut away after it
  visibleInAWindow.insert({"GetWindowRect", "GetTitle"});

  for (const bool windowSystem : {true, false}) {
    SCOPED_TRACE(windowSystem ? "in a window" : "in a terminal");
    const SessionRun clean = RunSession(0, 0, windowSystem);
    ASSERT_TRUE(clean.ended);
    std::set<std::string> changed;
    std::set<std::string> failedCalls;
    for (std::uint64_t n = 1; n <= clean.calls.size(); ++n) {
      const std::string failed = clean.calls[n - 1];
      SCOPED_TRACE("call " + std::to_string(n) + ", " + failed);
      failedCalls.insert(failed);
      const SessionRun run = RunSession(n, kErrorIoDevice, windowSystem);
      ASSERT_TRUE(run.ended) << "hung";
      ASSERT_EQ(run.calls[n - 1], failed) << "the calls before a failure are the session's";
      EXPECT_EQ(run.exitCode, 0u);
      EXPECT_EQ(run.handlesLeft, 0u);
      EXPECT_FALSE(run.fileStillOpen);
      if (FailsTheOpening(clean.calls, n)) {
        // Reported where the cursor stood, one key awaited, the console left as it was.
        EXPECT_EQ(RowOf(run.seen, 2), u" 75  Path/file access error");
        EXPECT_EQ(run.keysLeft, std::char_traits<char16_t>::length(kSession) * 2 - 1);
        EXPECT_EQ(run.seen.title, u"");
        continue;
      }
      // Ignored, or a lost line: the dialogue goes on to the empty entry.
      EXPECT_EQ(run.keysLeft, clean.keysLeft);
      if (!(run.seen == clean.seen)) changed.insert(failed);
    }
    EXPECT_EQ(changed, windowSystem ? visibleInAWindow : visibleEverywhere);
    // The sweep met the calls that matter most, file calls among them.
    for (const char* call : {"OpenFile", "GetFileType", "SetFilePointer", "ReadFile", "CloseHandle",
                             "WriteOutput", "PeekInput", "ReadInput"}) {
      EXPECT_TRUE(failedCalls.contains(call)) << call;
    }
  }
}

// Each file call of the session failing with a fatal number ends the process at once.
TEST(FaultSweepDeathTest, AFatalNumberFromAnyFileCallEndsTheProcessWith255) {
  const SessionRun clean = RunSession(0, 0);
  std::vector<std::uint64_t> fileCalls;
  for (std::uint64_t n = 1; n <= clean.calls.size(); ++n) {
    if (IsFileCall(clean.calls[n - 1])) fileCalls.push_back(n);
  }
  ASSERT_FALSE(fileCalls.empty());
  for (const std::uint64_t n : fileCalls) {
    EXPECT_EXIT(RunSession(n, kErrorInvalidBlock), ::testing::ExitedWithCode(255), "^$")
        << "call " << n;
  }
}

}  // namespace
}  // namespace quorvane
