// What the console front end and the start-up need of the console they run in, one operation
// per Windows console or window call they make. Results mean what the Windows call's result
// means (true for success); values that a call writes back come through reference arguments.
//
// Implementations:
//   win32/   the real KERNEL32 and USER32 calls;
//   posix/   an in-memory console with the Windows semantics, rendered to a real terminal;
//   virtual/ the same in-memory console with nothing behind it, driven by tests.
#pragma once

#include <cstdint>
#include <string_view>

#include "terminal/console_types.h"

namespace quorvane::platform {

class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;

  // --- screen buffers ------------------------------------------------------------------
  // GetConsoleScreenBufferInfo.
  virtual bool GetScreenBufferInfo(ConsoleHandle buffer, ScreenBufferInfo& info) = 0;
  // WriteConsoleOutputW: cells is an array of cellsSize.x * cellsSize.y cells; the part from
  // cellsOrigin is written into region, which comes back clipped to what was written.
  virtual bool WriteOutput(ConsoleHandle buffer, const CharCell* cells, Coord cellsSize,
                           Coord cellsOrigin, SmallRect& region) = 0;
  // ScrollConsoleScreenBufferW: clip may be null.
  virtual bool ScrollScreenBuffer(ConsoleHandle buffer, const SmallRect& source,
                                  const SmallRect* clip, Coord destination, CharCell fill) = 0;
  // SetConsoleCursorPosition.
  virtual bool SetCursorPosition(ConsoleHandle buffer, Coord position) = 0;
  // SetConsoleTextAttribute.
  virtual bool SetTextAttribute(ConsoleHandle buffer, std::uint16_t attributes) = 0;
  // FillConsoleOutputCharacterA: an ANSI byte, length cells from start, row after row.
  virtual bool FillOutputCharacter(ConsoleHandle buffer, char character, std::uint32_t length,
                                   Coord start, std::uint32_t& written) = 0;
  // FillConsoleOutputAttribute.
  virtual bool FillOutputAttribute(ConsoleHandle buffer, std::uint16_t attributes,
                                   std::uint32_t length, Coord start, std::uint32_t& written) = 0;
  // GetConsoleCursorInfo / SetConsoleCursorInfo.
  virtual bool GetCursorInfo(ConsoleHandle buffer, CursorInfo& info) = 0;
  virtual bool SetCursorInfo(ConsoleHandle buffer, const CursorInfo& info) = 0;
  // SetConsoleScreenBufferSize.
  virtual bool SetScreenBufferSize(ConsoleHandle buffer, Coord size) = 0;
  // SetConsoleWindowInfo.
  virtual bool SetWindowInfo(ConsoleHandle buffer, bool absolute, const SmallRect& window) = 0;
  // CreateConsoleScreenBuffer (read/write, shared read/write, text mode); kInvalidHandle on
  // failure.
  virtual ConsoleHandle CreateScreenBuffer() = 0;
  // SetConsoleActiveScreenBuffer.
  virtual bool SetActiveScreenBuffer(ConsoleHandle buffer) = 0;

  // --- title and window ----------------------------------------------------------------
  // SetConsoleTitleW.
  virtual bool SetTitle(std::u16string_view title) = 0;
  // GetConsoleTitleW: copies at most capacity - 1 units and a terminating 0; gives the length.
  virtual std::uint32_t GetTitle(char16_t* buffer, std::uint32_t capacity) = 0;
  // FindWindowW with no class name; kNoWindow when none has that title.
  virtual WindowHandle FindWindowByTitle(std::u16string_view title) = 0;
  // GetConsoleWindow: the window the system shows the console in; kNoWindow when it has none
  // or will not say (the default, for hosts that find their window by its title).
  virtual WindowHandle GetConsoleWindow() { return kNoWindow; }
  // Whether the console lives in a window of a window system at all. A terminal has none: no
  // title search can ever find one, and there is no window to keep in place while resizing.
  virtual bool HasWindowSystem() const { return true; }
  // GetWindowRect.
  virtual bool GetWindowRect(WindowHandle window, PixelRect& rect) = 0;
  // LockWindowUpdate; kNoWindow unlocks.
  virtual bool LockWindowUpdate(WindowHandle window) = 0;
  // SetWindowPos with no insert-after window and SWP_NOZORDER.
  virtual bool SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height) = 0;

  // --- input queue -----------------------------------------------------------------------
  // PeekConsoleInputW / ReadConsoleInputW for one record; count is 0 or 1.
  virtual bool PeekInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) = 0;
  virtual bool ReadInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) = 0;

  // --- time --------------------------------------------------------------------------------
  virtual void Sleep(std::uint32_t milliseconds) = 0;
};

}  // namespace quorvane::platform
