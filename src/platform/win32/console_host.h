// The console host on Windows: each operation is the one KERNEL32 or USER32 call it is named
// for, with the handles passed through as they are.
#pragma once

#include "platform/console_host.h"
#include "platform/win32/input_wait.h"

namespace quorvane::platform {

class Win32ConsoleHost final : public ConsoleHost {
 public:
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
  // Ends as soon as input is queued where the program reads its keys (see InputWait); before
  // it has first looked there (the title search at start-up), a plain sleep.
  void Sleep(std::uint32_t milliseconds) override;

 private:
  ConsoleHandle keyboard_ = kInvalidHandle;
  InputWait inputWait_;
};

}  // namespace quorvane::platform
