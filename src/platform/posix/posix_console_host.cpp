#include "platform/posix/posix_console_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/posix/restore_stack.h"
#include "platform/posix/signal_handlers.h"
#include "platform/posix/terminal_raw_mode.h"
#include "platform/posix/terminal_window.h"

namespace quorvane::platform {

namespace {

constexpr std::uint32_t kSleepTick = 15;

// The host whose screen is brought up to date on the way out.
PosixConsoleHost* exitingHost = nullptr;

void FlushAtExit() {
  // Drawing allocates, which a signal handler must not do; the terminal then keeps what it had.
  if (exitingHost != nullptr && !InSignalHandler()) exitingHost->FinishDrawing();
}

TerminalFeatures FeaturesFor(const char* term) {
  TerminalFeatures features;
  // The Linux console prints both as text.
  if (term != nullptr && std::strncmp(term, "linux", 5) == 0) {
    features.title = false;
    features.cursorShape = false;
  }
  return features;
}

}  // namespace

std::unique_ptr<PosixConsoleHost> PosixConsoleHost::Open(std::string& failure) {
  int outputFd = -1;
  if (::isatty(STDOUT_FILENO)) {
    outputFd = STDOUT_FILENO;
  } else if (::isatty(STDERR_FILENO)) {
    outputFd = STDERR_FILENO;
  }
  if (outputFd < 0) {
    failure = "neither standard output nor standard error is a terminal";
    return nullptr;
  }
  int inputFd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (inputFd < 0 && ::isatty(STDIN_FILENO)) inputFd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
  if (inputFd < 0) {
    failure = "there is no terminal to read the keyboard from";
    return nullptr;
  }
  PosixTerminalOptions options;
  options.features = FeaturesFor(std::getenv("TERM"));
  options.standardOutputIsTerminal = outputFd == STDOUT_FILENO;
  return OpenOn(inputFd, outputFd, options, failure);
}

std::unique_ptr<PosixConsoleHost> PosixConsoleHost::OpenOn(int inputFd, int outputFd,
                                                           const PosixTerminalOptions& options,
                                                           std::string& failure) {
  if (!TerminalRawMode::Enter(inputFd, outputFd)) {
    failure = "the keyboard is not a terminal";
    ::close(inputFd);
    return nullptr;
  }
  PixelRect pixels;
  const Coord size = ReadTerminalSize(outputFd, &pixels);
  MemoryConsole::Setup setup;
  setup.bufferSize = size;
  setup.windowSize = size;
  setup.largestWindowSize = LargestWindowSize(size);
  setup.windowRect = pixels;
  std::unique_ptr<PosixConsoleHost> host(
      new PosixConsoleHost(inputFd, outputFd, options, setup, size));
  host->Start();
  return host;
}

PosixConsoleHost::PosixConsoleHost(int inputFd, int outputFd, const PosixTerminalOptions& options,
                                   const MemoryConsole::Setup& setup, Coord size)
    : options_(options),
      terminal_(inputFd, outputFd, options),
      memory_(setup),
      renderer_(size, options.features),
      terminalSize_(size) {}

void PosixConsoleHost::Start() {
  // The terminal's own title comes back at the end, where the terminal keeps a stack of them.
  if (options_.features.title) TerminalRawMode::SaveTitle();
  Coord cursor;
  const bool known = AskCursorPosition(cursor);
  if (!known) {
    // Somewhere on the terminal, at the start of a fresh line: take the bottom row, scrolled up
    // once so that nothing there is written over.
    terminal_.Send("\r\n");
    cursor = {0, static_cast<std::int16_t>(terminalSize_.y - 1)};
  }
  cursor.x = std::min<std::int16_t>(cursor.x, static_cast<std::int16_t>(terminalSize_.x - 1));
  cursor.y = std::min<std::int16_t>(cursor.y, static_cast<std::int16_t>(terminalSize_.y - 1));
  memory_.SetCursorPosition(memory_.FirstBuffer(), cursor);
  renderer_.Adopt(ActiveView(), known, cursor);
  shownBuffer_ = memory_.ActiveBuffer();
  shownSize_ = memory_.BufferSize(shownBuffer_);
  shownWindow_ = memory_.WindowRectangle(shownBuffer_);
  renderedChanges_ = memory_.ChangeCount();

  static bool stepPushed = false;
  if (!stepPushed) {
    stepPushed = true;
    PushRestoreStep(&FlushAtExit);
  }
  exitingHost = this;
}

bool PosixConsoleHost::AskCursorPosition(Coord& position) {
  const bool known = terminal_.AskCursorPosition(position);
  TakeKeys();  // typed before the answer came
  return known;
}

PosixConsoleHost::~PosixConsoleHost() {
  FinishDrawing();
  if (exitingHost == this) exitingHost = nullptr;
  TerminalRawMode::Leave();
}

// --- the terminal ---------------------------------------------------------------------------

TerminalView PosixConsoleHost::ActiveView() const {
  const MemoryConsole::ScreenBuffer* buffer = memory_.Buffer(memory_.ActiveBuffer());
  TerminalView view;
  view.cells = buffer->cells.data();
  view.size = buffer->size;
  view.window = buffer->window;
  view.cursor = buffer->cursor;
  view.cursorInfo = buffer->cursorInfo;
  view.title = memory_.Title();
  return view;
}

void PosixConsoleHost::Flush() {
  // Back from a stop, the shell has had the terminal meanwhile, maybe at another size.
  const bool continued = TerminalRawMode::TakeContinue();
  if (continued && options_.features.title) TerminalRawMode::SaveTitle();
  if (TakeResizeSignal() || continued) RedrawAll(!continued);
  if (memory_.LockedWindow() != kNoWindow) return;
  const ConsoleHandle active = memory_.ActiveBuffer();
  const Coord size = memory_.BufferSize(active);
  const SmallRect window = memory_.WindowRectangle(active);
  if (active != shownBuffer_ || size != shownSize_ || window != shownWindow_) {
    shownBuffer_ = active;
    shownSize_ = size;
    shownWindow_ = window;
    renderer_.RequestFullRedraw();
    renderedChanges_ = ~std::uint64_t{0};
  }
  if (memory_.ChangeCount() == renderedChanges_) return;
  renderedChanges_ = memory_.ChangeCount();
  pending_.clear();
  renderer_.Render(ActiveView(), pending_);
  if (renderer_.CursorShapeChanged()) TerminalRawMode::ResetCursorShapeOnLeave();
  terminal_.Send(pending_);
}

void PosixConsoleHost::RedrawAll(bool resizedOnly) {
  // Before the program has drawn a screen of its own (a load error's line and its key wait),
  // the terminal shows the user's own lines: a resize must leave them, not clear them. After a
  // stop the shell has written over them, and everything is drawn again.
  const ConsoleHandle active = memory_.ActiveBuffer();
  const bool keepFound = resizedOnly && !screenSetUp_ && renderer_.HoldsFoundCells() &&
                         active == shownBuffer_ && memory_.BufferSize(active) == shownSize_ &&
                         memory_.WindowRectangle(active) == shownWindow_;
  PixelRect pixels;
  terminalSize_ = terminal_.Size(&pixels);
  memory_.SetLargestWindowSize(LargestWindowSize(terminalSize_));
  for (std::size_t i = 0; i < memory_.BufferCount(); ++i) {
    const ConsoleHandle handle = memory_.FirstBuffer() + i;
    const MemoryConsole::ScreenBuffer& buffer = *memory_.Buffer(handle);
    // As much of the buffer as the terminal can show, from where the window stands.
    const SmallRect wanted{buffer.window.left, buffer.window.top,
                           static_cast<std::int16_t>(buffer.window.left + buffer.size.x - 1),
                           static_cast<std::int16_t>(buffer.window.top + buffer.size.y - 1)};
    memory_.SetWindowInfo(handle, true, FitWindow(buffer, wanted, terminalSize_));
  }
  renderer_.Resize(terminalSize_);
  renderer_.ForgetTerminalState();
  renderedChanges_ = ~std::uint64_t{0};
  PixelRect rect;
  if (memory_.GetWindowRect(memory_.ConsoleWindow(), rect)) {
    memory_.SetWindowPos(memory_.ConsoleWindow(), rect.left, rect.top, pixels.right, pixels.bottom);
  }
  if (keepFound) {
    // The terminal has rewrapped its lines as it saw fit: take them over again as they stand,
    // with the cursor where the terminal now has it.
    Coord cursor = memory_.Buffer(active)->cursor;
    const bool known = AskCursorPosition(cursor);
    if (known) {
      cursor.x = std::min<std::int16_t>(cursor.x, static_cast<std::int16_t>(terminalSize_.x - 1));
      cursor.y = std::min<std::int16_t>(cursor.y, static_cast<std::int16_t>(terminalSize_.y - 1));
      memory_.SetCursorPosition(active, cursor);
    }
    renderer_.Adopt(ActiveView(), known, cursor);
    shownBuffer_ = active;
    shownSize_ = memory_.BufferSize(active);
    shownWindow_ = memory_.WindowRectangle(active);
    renderedChanges_ = memory_.ChangeCount();
  }
}

void PosixConsoleHost::FinishDrawing() {
  Flush();
  if (memory_.LockedWindow() != kNoWindow) return;
  pending_.clear();
  renderer_.LeaveOnFreshLine(ActiveView(), pending_);
  terminal_.Send(pending_);
}

void PosixConsoleHost::TakeKeys() {
  InputRecord record;
  while (terminal_.TakeRecord(record))
    memory_.PushInput(record);
}

// --- time and input -------------------------------------------------------------------------

void PosixConsoleHost::ReadAndFlush() {
  terminal_.Read();
  TakeKeys();
  if (memory_.PendingInput() == 0) Flush();
}

void PosixConsoleHost::Sleep(std::uint32_t milliseconds) {
  // Keys already queued (typed ahead, or pasted) are what the program waits for: any wait
  // now would only hold them up. Bytes not read yet end the wait below at once.
  if (memory_.PendingInput() > 0) return;
  Flush();
  // Windows sleeps in ticks of its timer, about 15 ms unless a program asks for finer ones; the
  // program's 1 ms polls for a key then cost next to nothing while it waits, and a key ends
  // the wait at once all the same.
  milliseconds = std::max(milliseconds, kSleepTick);
  const auto deadline = terminal_.Now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    terminal_.Wait(deadline - terminal_.Now());
    ReadAndFlush();  // also redraws after a SIGWINCH
    if (memory_.PendingInput() > 0 || terminal_.Now() >= deadline) return;
  }
}

bool PosixConsoleHost::PeekInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) {
  ReadAndFlush();
  return memory_.PeekInput(input, record, count);
}

bool PosixConsoleHost::ReadInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) {
  ReadAndFlush();
  // ReadConsoleInputW waits for a record; a terminal that is gone will never send one.
  while (input == memory_.InputHandle() && memory_.PendingInput() == 0 && !terminal_.Gone()) {
    terminal_.Wait(std::chrono::milliseconds(1000));
    ReadAndFlush();
  }
  return memory_.ReadInput(input, record, count);
}

// --- screen buffers: the in-memory console, noting what the terminal must show -----------------

bool PosixConsoleHost::WriteOutput(ConsoleHandle buffer, const CharCell* cells, Coord cellsSize,
                                   Coord cellsOrigin, SmallRect& region) {
  const bool ok = memory_.WriteOutput(buffer, cells, cellsSize, cellsOrigin, region);
  if (ok && buffer == memory_.ActiveBuffer()) {
    renderer_.NoteChanged(memory_.WindowRectangle(buffer), region);
  }
  return ok;
}

bool PosixConsoleHost::ScrollScreenBuffer(ConsoleHandle buffer, const SmallRect& source,
                                          const SmallRect* clip, Coord destination, CharCell fill) {
  const bool ok = memory_.ScrollScreenBuffer(buffer, source, clip, destination, fill);
  if (!ok || buffer != memory_.ActiveBuffer()) return ok;
  const Coord size = memory_.BufferSize(buffer);
  if (ScrollsWholeBufferUp(size, source, clip, destination)) {
    renderer_.NoteScrolled(source.top);
  } else {
    renderer_.NoteChanged(memory_.WindowRectangle(buffer), WholeBuffer(size));
  }
  return ok;
}

void PosixConsoleHost::NoteRows(ConsoleHandle buffer, Coord start, std::uint32_t count) {
  if (count == 0 || buffer != memory_.ActiveBuffer()) return;
  renderer_.NoteChanged(memory_.WindowRectangle(buffer),
                        FilledRows(memory_.BufferSize(buffer), start, count));
}

bool PosixConsoleHost::FillOutputCharacter(ConsoleHandle buffer, char character,
                                           std::uint32_t length, Coord start,
                                           std::uint32_t& written) {
  screenSetUp_ = true;
  const bool ok = memory_.FillOutputCharacter(buffer, character, length, start, written);
  if (ok) NoteRows(buffer, start, written);
  return ok;
}

bool PosixConsoleHost::FillOutputAttribute(ConsoleHandle buffer, std::uint16_t attributes,
                                           std::uint32_t length, Coord start,
                                           std::uint32_t& written) {
  const bool ok = memory_.FillOutputAttribute(buffer, attributes, length, start, written);
  if (ok) NoteRows(buffer, start, written);
  return ok;
}

bool PosixConsoleHost::SetScreenBufferSize(ConsoleHandle buffer, Coord size) {
  screenSetUp_ = true;
  return memory_.SetScreenBufferSize(buffer, size);
}

bool PosixConsoleHost::SetWindowInfo(ConsoleHandle buffer, bool absolute, const SmallRect& window) {
  const MemoryConsole::ScreenBuffer* b = memory_.Buffer(buffer);
  if (b == nullptr) return memory_.SetWindowInfo(buffer, absolute, window);
  const SmallRect wanted = b->WindowWanted(absolute, window);
  // A window that is empty or lies outside the buffer fails as it would anywhere; one larger
  // than the terminal is cut to what the terminal shows, as the terminal cannot be made larger.
  if (IsRefusedWindow(*b, wanted)) return memory_.SetWindowInfo(buffer, true, wanted);
  return memory_.SetWindowInfo(buffer, true, FitWindow(*b, wanted, terminalSize_));
}

ConsoleHandle PosixConsoleHost::CreateScreenBuffer() {
  screenSetUp_ = true;
  const ConsoleHandle created = memory_.CreateScreenBuffer();
  if (const MemoryConsole::ScreenBuffer* b = memory_.Buffer(created)) {
    memory_.SetWindowInfo(created, true, FitWindow(*b, b->window, terminalSize_));
  }
  return created;
}

bool PosixConsoleHost::SetActiveScreenBuffer(ConsoleHandle buffer) {
  screenSetUp_ = true;
  return memory_.SetActiveScreenBuffer(buffer);
}

// --- title and window -------------------------------------------------------------------------

bool PosixConsoleHost::SetTitle(std::u16string_view title) {
  screenSetUp_ = true;
  return memory_.SetTitle(title);
}

}  // namespace quorvane::platform
