// A whole console held in memory with the Windows console's semantics: the test seam of the
// console front end, and the screen model that the POSIX terminal backend renders.
//
// What it keeps, as the Windows console does:
//   - screen buffers, each a flat width x height array of cells with its own cursor position,
//     cursor shape, text attribute and window rectangle (screen_buffer.h has their rules); one
//     of them is active (shown);
//   - no window larger than the largest the console allows;
//   - the title, one console window with a pixel rectangle that GetConsoleWindow gives and
//     FindWindowByTitle finds only by the exact title, LockWindowUpdate (one window at a time)
//     and SetWindowPos;
//   - an input queue of records.
// Sleep takes no real time: only the virtual clock advances.
//
// Beyond the ConsoleHost calls it offers accessors for the terminal renderer and for tests; the
// failure injection and call log that tests want live in TestConsole (test_console.h).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/console_host.h"
#include "platform/virtual/screen_buffer.h"

namespace quorvane::platform {

class MemoryConsole : public ConsoleHost {
 public:
  using ScreenBuffer = platform::ScreenBuffer;

  struct Setup {
    Coord bufferSize{80, 25};
    Coord windowSize{80, 25};
    // GetLargestConsoleWindowSize: no window may be larger, whatever its buffer.
    Coord largestWindowSize{240, 100};
    CursorInfo cursor{25, true};
    std::uint16_t attributes = 0x07;
    std::u16string title;
    PixelRect windowRect{100, 100, 600, 500};
  };

  MemoryConsole();
  explicit MemoryConsole(const Setup& setup);

  // --- ConsoleHost ---------------------------------------------------------------------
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

  // --- handles -------------------------------------------------------------------------
  // The buffer the console started with (what GetStdHandle(STD_OUTPUT_HANDLE) gives).
  ConsoleHandle FirstBuffer() const { return kFirstBufferHandle; }
  ConsoleHandle ActiveBuffer() const { return activeBuffer_; }
  ConsoleHandle InputHandle() const { return kInputHandle; }
  WindowHandle ConsoleWindow() const { return kWindowHandle; }

  // --- state ---------------------------------------------------------------------------
  // Null for a handle that names no buffer. Tests may change a buffer directly to set up a
  // situation; the renderer only reads.
  const ScreenBuffer* Buffer(ConsoleHandle buffer) const;
  ScreenBuffer* MutableBuffer(ConsoleHandle buffer);
  std::size_t BufferCount() const { return buffers_.size(); }

  Coord BufferSize(ConsoleHandle buffer) const;
  std::span<const CharCell> Cells(ConsoleHandle buffer) const;
  CharCell CellAt(ConsoleHandle buffer, int x, int y) const;
  // The characters of one row, for readable test expectations.
  std::u16string RowText(ConsoleHandle buffer, int y) const;
  Coord CursorPosition(ConsoleHandle buffer) const;
  CursorInfo CursorShape(ConsoleHandle buffer) const;
  std::uint16_t TextAttribute(ConsoleHandle buffer) const;
  SmallRect WindowRectangle(ConsoleHandle buffer) const;

  const std::u16string& Title() const { return title_; }
  const PixelRect& WindowPixels() const { return windowRect_; }
  WindowHandle LockedWindow() const { return lockedWindow_; }
  void SetLargestWindowSize(Coord size) { largestWindowSize_ = size; }
  // Off plays a console drawn in a terminal, with no window system behind it.
  void SetWindowSystem(bool present) { windowSystem_ = present; }
  bool HasWindowSystem() const override { return windowSystem_; }

  // Grows with every change to what the console shows (cells, cursor, shape, active buffer,
  // title, sizes), so a renderer can tell cheaply whether anything happened.
  std::uint64_t ChangeCount() const { return changeCount_; }

  // --- input -----------------------------------------------------------------------------
  void PushInput(const InputRecord& record) { input_.push_back(record); }
  // A key press and its release, as a keyboard gives them.
  void PushKey(std::uint16_t scanCode, char16_t character, std::uint32_t controlKeyState = 0);
  std::size_t PendingInput() const { return input_.size(); }

  // --- time ------------------------------------------------------------------------------
  std::uint64_t VirtualMilliseconds() const { return virtualMilliseconds_; }

 private:
  static constexpr ConsoleHandle kInputHandle = 0x10;
  static constexpr ConsoleHandle kFirstBufferHandle = 0x100;
  static constexpr WindowHandle kWindowHandle = 0x2000;
  static constexpr std::int64_t kMaxCells = 16 * 1024 * 1024;

  ScreenBuffer* Find(ConsoleHandle buffer);
  const ScreenBuffer* Find(ConsoleHandle buffer) const;
  ScreenBuffer MakeBuffer(Coord size, Coord windowSize) const;
  // The fills' common part: written cells count as a change.
  bool Fill(ConsoleHandle buffer, std::uint32_t length, Coord start, std::uint32_t& written,
            const std::function<void(CharCell&)>& apply);
  void Changed() { ++changeCount_; }

  std::vector<ScreenBuffer> buffers_;  // handle = kFirstBufferHandle + index
  ConsoleHandle activeBuffer_ = kFirstBufferHandle;
  Coord largestWindowSize_;
  CursorInfo defaultCursor_;
  std::uint16_t defaultAttributes_;
  std::u16string title_;
  PixelRect windowRect_;
  WindowHandle lockedWindow_ = kNoWindow;
  bool windowSystem_ = true;
  std::deque<InputRecord> input_;
  std::uint64_t virtualMilliseconds_ = 0;
  std::uint64_t changeCount_ = 0;
};

}  // namespace quorvane::platform
