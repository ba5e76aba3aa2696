// The in-memory console as tests drive it: failure injection for the calls whose failure the
// front end handles, a log of the calls made, and sleeps that are recorded and may run a hook
// (a test can push keys "while the program waits"). Only tests link it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/virtual/memory_console.h"

namespace quorvane::platform {

// Host calls that a test can make fail.
enum class HostCall {
  GetScreenBufferInfo,
  GetCursorInfo,
  SetScreenBufferSize,
  SetWindowInfo,
  CreateScreenBuffer,
  FindWindowByTitle,
  GetConsoleWindow,
  GetWindowRect,
  PeekInput,
  ReadInput,
};
inline constexpr std::size_t kHostCallCount = static_cast<std::size_t>(HostCall::ReadInput) + 1;

class TestConsole : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;

  void SetFailing(HostCall call, bool failing) {
    failing_[static_cast<std::size_t>(call)] = failing;
  }
  // When on, every ConsoleHost call is logged as one line, e.g. "SetCursorPosition 1 (0,24)",
  // where the number is the buffer's index (1 for the first buffer).
  void SetCallLogging(bool on) { logging_ = on; }
  const std::vector<std::string>& CallLog() const { return callLog_; }
  void ClearCallLog() { callLog_.clear(); }

  const std::vector<std::uint32_t>& Sleeps() const { return sleeps_; }
  // Runs inside every Sleep, after the clock has advanced.
  void SetSleepHook(std::function<void(std::uint32_t)> hook) { sleepHook_ = std::move(hook); }

  bool GetScreenBufferInfo(ConsoleHandle buffer, ScreenBufferInfo& info) override;
  bool WriteOutput(ConsoleHandle buffer, const CharCell* cells, Coord cellsSize, Coord cellsOrigin,
                   SmallRect& region) override;
  bool ScrollScreenBuffer(ConsoleHandle buffer, const SmallRect& source, const SmallRect* clip,
                          Coord destination, CharCell fill) override;
  bool SetCursorPosition(ConsoleHandle buffer, Coord position) override;
  bool SetTextAttribute(ConsoleHandle buffer, std::uint16_t attributes) override;
  bool FillOutputCharacter(ConsoleHandle buffer, char character, std::uint32_t length, Coord start,
                           std::uint32_t& written) override;
  bool FillOutputAttribute(ConsoleHandle buffer, std::uint16_t attributes, std::uint32_t length,
                           Coord start, std::uint32_t& written) override;
  bool GetCursorInfo(ConsoleHandle buffer, CursorInfo& info) override;
  bool SetCursorInfo(ConsoleHandle buffer, const CursorInfo& info) override;
  bool SetScreenBufferSize(ConsoleHandle buffer, Coord size) override;
  bool SetWindowInfo(ConsoleHandle buffer, bool absolute, const SmallRect& window) override;
  ConsoleHandle CreateScreenBuffer() override;
  bool SetActiveScreenBuffer(ConsoleHandle buffer) override;
  bool SetTitle(std::u16string_view title) override;
  std::uint32_t GetTitle(char16_t* buffer, std::uint32_t capacity) override;
  WindowHandle FindWindowByTitle(std::u16string_view title) override;
  WindowHandle GetConsoleWindow() override;
  bool GetWindowRect(WindowHandle window, PixelRect& rect) override;
  bool LockWindowUpdate(WindowHandle window) override;
  bool SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height) override;
  bool PeekInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) override;
  bool ReadInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) override;
  void Sleep(std::uint32_t milliseconds) override;

 private:
  bool Fails(HostCall call) const { return failing_[static_cast<std::size_t>(call)]; }
  // Callers test logging_ first, so that no log line is even formed when the log is off.
  void Log(std::string line) { callLog_.push_back(std::move(line)); }
  std::string Name(ConsoleHandle buffer) const;

  std::array<bool, kHostCallCount> failing_{};
  bool logging_ = false;
  std::vector<std::string> callLog_;
  std::vector<std::uint32_t> sleeps_;
  std::function<void(std::uint32_t)> sleepHook_;
};

}  // namespace quorvane::platform
