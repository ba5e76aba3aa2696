// The console on a POSIX terminal: an in-memory console with the Windows console's semantics
// (MemoryConsole) that every ConsoleHost call goes to, drawn on the terminal by a
// TerminalRenderer, with the terminal reached through a TerminalChannel (keys decoded, bytes
// written) and its window fitted as terminal_window.h says.
//
// Changes are not sent as they happen: the terminal is brought up to date in one write when
// the program is about to wait (Sleep, PeekInput, ReadInput) with no key queued, and at exit,
// so a whole result screen, or the echo of a whole paste, is one write. Keys already queued end
// every wait at once.
//
// The terminal is the console window, though there is no window system: the console window is
// never searched for by its title. FindWindowByTitle finds it by the console's current title,
// GetWindowRect gives a rectangle of the terminal's size, and while LockWindowUpdate holds it
// nothing is drawn. A buffer's window is at most the terminal's size: a larger one asked for is
// cut to it, and like a console window smaller than its buffer it follows the cursor, so what
// is typed is always in view. When the window moves, a buffer size changes or the terminal
// changes size (SIGWINCH), the next update clears the terminal once and draws everything.
//
// At the start nothing is cleared: the first screen buffer is as large as the terminal with
// its cursor where the terminal's cursor stands, and only the cells the program writes are
// drawn over what the terminal showed.
//
// Sequences of its own (the renderer's are listed in terminal_renderer.h):
//   CSI 6 n   asks where the cursor stands; the answer CSI row ; column R is awaited for a
//             moment, and without one the program starts on a new line (CR LF) at the bottom.
//   CSI 22 ; 0 t  saves the terminal's title at the start (put back on the way out, see
//             terminal_raw_mode.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/console_host.h"
#include "platform/posix/terminal_channel.h"
#include "platform/virtual/memory_console.h"
#include "terminal/terminal_renderer.h"

namespace quorvane::platform {

class PosixConsoleHost : public ConsoleHost {
 public:
  // Opens the terminal the program runs in: keys from the controlling terminal (/dev/tty, or
  // standard input when that is one), output to standard output when it is a terminal, else
  // to standard error. Null when there is no terminal to run in, with the reason in failure.
  static std::unique_ptr<PosixConsoleHost> Open(std::string& failure);
  // The same on given descriptors (tests use a pseudo-terminal). inputFd is owned from then on
  // and closed with the host; outputFd is not.
  static std::unique_ptr<PosixConsoleHost> OpenOn(int inputFd, int outputFd,
                                                  const PosixTerminalOptions& options,
                                                  std::string& failure);

  // Brings the terminal up to date and gives it back (modes, cursor).
  ~PosixConsoleHost() override;
  PosixConsoleHost(const PosixConsoleHost&) = delete;
  PosixConsoleHost& operator=(const PosixConsoleHost&) = delete;

  // The console's own screen buffer, where output goes.
  ConsoleHandle ScreenHandle() const { return memory_.FirstBuffer(); }
  // GetStdHandle(STD_OUTPUT_HANDLE): the screen buffer when standard output is the terminal,
  // kInvalidHandle (no console) when it is redirected.
  ConsoleHandle StandardOutputHandle() const {
    return options_.standardOutputIsTerminal ? memory_.FirstBuffer() : kInvalidHandle;
  }
  // The console input device.
  ConsoleHandle InputHandle() const { return memory_.InputHandle(); }

  // Sends what has changed since the last update, in one write.
  void Flush();
  // Brings the terminal up to date for the last time and leaves its cursor at the start of a
  // blank line, below what the user could see, where the shell carries on.
  void FinishDrawing();
  const MemoryConsole& Memory() const { return memory_; }
  // The terminal's size, as last read.
  Coord TerminalSize() const { return terminalSize_; }

  // --- ConsoleHost -------------------------------------------------------------------------
  // The calls that only the in-memory console answers.
  bool GetScreenBufferInfo(ConsoleHandle buffer, ScreenBufferInfo& info) override {
    return memory_.GetScreenBufferInfo(buffer, info);
  }
  bool SetCursorPosition(ConsoleHandle buffer, Coord position) override {
    return memory_.SetCursorPosition(buffer, position);
  }
  bool SetTextAttribute(ConsoleHandle buffer, std::uint16_t attributes) override {
    return memory_.SetTextAttribute(buffer, attributes);
  }
  bool GetCursorInfo(ConsoleHandle buffer, CursorInfo& info) override {
    return memory_.GetCursorInfo(buffer, info);
  }
  bool SetCursorInfo(ConsoleHandle buffer, const CursorInfo& info) override {
    return memory_.SetCursorInfo(buffer, info);
  }
  std::uint32_t GetTitle(char16_t* buffer, std::uint32_t capacity) override {
    return memory_.GetTitle(buffer, capacity);
  }
  WindowHandle FindWindowByTitle(std::u16string_view title) override {
    return memory_.FindWindowByTitle(title);
  }
  bool HasWindowSystem() const override { return false; }
  bool GetWindowRect(WindowHandle window, PixelRect& rect) override {
    return memory_.GetWindowRect(window, rect);
  }
  bool LockWindowUpdate(WindowHandle window) override { return memory_.LockWindowUpdate(window); }
  bool SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height) override {
    return memory_.SetWindowPos(window, x, y, width, height);
  }

  // The calls that change what the terminal must show, or the terminal's window.
  bool WriteOutput(ConsoleHandle buffer, const CharCell* cells, Coord cellsSize, Coord cellsOrigin,
                   SmallRect& region) override;
  bool ScrollScreenBuffer(ConsoleHandle buffer, const SmallRect& source, const SmallRect* clip,
                          Coord destination, CharCell fill) override;
  bool FillOutputCharacter(ConsoleHandle buffer, char character, std::uint32_t length, Coord start,
                           std::uint32_t& written) override;
  bool FillOutputAttribute(ConsoleHandle buffer, std::uint16_t attributes, std::uint32_t length,
                           Coord start, std::uint32_t& written) override;
  bool SetScreenBufferSize(ConsoleHandle buffer, Coord size) override;
  bool SetWindowInfo(ConsoleHandle buffer, bool absolute, const SmallRect& window) override;
  ConsoleHandle CreateScreenBuffer() override;
  bool SetActiveScreenBuffer(ConsoleHandle buffer) override;
  bool SetTitle(std::u16string_view title) override;

  // The calls that read the keyboard or wait for it.
  bool PeekInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) override;
  bool ReadInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) override;
  void Sleep(std::uint32_t milliseconds) override;

 private:
  PosixConsoleHost(int inputFd, int outputFd, const PosixTerminalOptions& options,
                   const MemoryConsole::Setup& setup, Coord size);

  void Start();
  bool AskCursorPosition(Coord& position);
  // Moves the keys the terminal has sent into the console's input queue.
  void TakeKeys();
  // Reads the terminal, and brings it up to date unless keys are queued: the program takes
  // those at once, and draws its echo of a whole paste in one update.
  void ReadAndFlush();
  // Draws everything again on a terminal that may have changed in every way: another size
  // (SIGWINCH), or the shell's for a while (stopped and continued). Each buffer's window
  // becomes what the terminal can show; the next update clears the terminal and draws all,
  // except after a resize alone while the terminal still shows what the program found there.
  void RedrawAll(bool resizedOnly);

  void NoteRows(ConsoleHandle buffer, Coord start, std::uint32_t count);
  TerminalView ActiveView() const;

  PosixTerminalOptions options_;
  TerminalChannel terminal_;
  MemoryConsole memory_;
  TerminalRenderer renderer_;
  Coord terminalSize_;
  std::string pending_;  // the bytes of one update, kept to spare allocations
  // The program has set up a screen of its own (title, size, buffers, clearing): from then on the
  // terminal shows the program's cells, not the lines it found.
  bool screenSetUp_ = false;

  std::uint64_t renderedChanges_ = ~std::uint64_t{0};
  ConsoleHandle shownBuffer_ = kInvalidHandle;
  Coord shownSize_;
  SmallRect shownWindow_;
};

}  // namespace quorvane::platform
