#include "platform/posix/posix_console_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/posix/restore_stack.h"
#include "platform/posix/signal_handlers.h"
#include "platform/posix/terminal_raw_mode.h"

namespace quorvane::platform {

namespace {

constexpr Coord kFallbackTerminalSize{80, 24};
constexpr std::uint32_t kSleepTick = 15;

// The host whose screen is brought up to date on the way out.
PosixConsoleHost* exitingHost = nullptr;

void FlushAtExit() {
  // Drawing allocates, which a signal handler must not do; the terminal then keeps what it had.
  if (exitingHost != nullptr && !InSignalHandler()) exitingHost->FinishDrawing();
}

Coord ReadTerminalSize(int fd, PixelRect* pixels = nullptr) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    size.ws_col = static_cast<unsigned short>(kFallbackTerminalSize.x);
    size.ws_row = static_cast<unsigned short>(kFallbackTerminalSize.y);
  }
  const int columns = std::min<int>(size.ws_col, 0x7FFF);
  const int rows = std::min<int>(size.ws_row, 0x7FFF);
  if (pixels != nullptr) {
    // A window rectangle as large as the terminal; 8 x 16 cells when it does not say.
    *pixels = {0, 0, size.ws_xpixel != 0 ? size.ws_xpixel : columns * 8,
               size.ws_ypixel != 0 ? size.ws_ypixel : rows * 16};
  }
  return {static_cast<std::int16_t>(columns), static_cast<std::int16_t>(rows)};
}

// The console window may be as large as the program asks: the host cuts it to the terminal.
Coord LargestWindowSize(Coord terminal) {
  return {std::max<std::int16_t>(terminal.x, 240), std::max<std::int16_t>(terminal.y, 100)};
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
    : inputFd_(inputFd),
      outputFd_(outputFd),
      options_(options),
      memory_(setup),
      renderer_(size, options.features),
      terminalSize_(size),
      lastInput_(Now()) {}

void PosixConsoleHost::Start() {
  // The terminal's own title comes back at the end, where the terminal keeps a stack of them.
  if (options_.features.title) TerminalRawMode::SaveTitle();
  Coord cursor;
  const bool known = AskCursorPosition(cursor);
  if (!known) {
    // Somewhere on the terminal, at the start of a fresh line: take the bottom row, scrolled up
    // once so that nothing there is written over.
    Send("\r\n");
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
  decoder_.ExpectCursorReport();
  Send("\x1b[6n");
  const auto deadline = Now() + std::chrono::milliseconds(options_.cursorReportTimeoutMs);
  for (;;) {
    ReadTerminal();
    if (decoder_.TakeCursorReport(position)) return true;
    const auto now = Now();
    if (terminalGone_ || now >= deadline) return false;
    WaitForTerminal(deadline - now);
  }
}

PosixConsoleHost::~PosixConsoleHost() {
  FinishDrawing();
  if (exitingHost == this) exitingHost = nullptr;
  TerminalRawMode::Leave();
  ::close(inputFd_);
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
  Send(pending_);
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
  terminalSize_ = ReadTerminalSize(outputFd_, &pixels);
  memory_.SetLargestWindowSize(LargestWindowSize(terminalSize_));
  for (std::size_t i = 0; i < memory_.BufferCount(); ++i) {
    const ConsoleHandle handle = memory_.FirstBuffer() + i;
    const MemoryConsole::ScreenBuffer& buffer = *memory_.Buffer(handle);
    // As much of the buffer as the terminal can show, from where the window stands.
    const SmallRect wanted{buffer.window.left, buffer.window.top,
                           static_cast<std::int16_t>(buffer.window.left + buffer.size.x - 1),
                           static_cast<std::int16_t>(buffer.window.top + buffer.size.y - 1)};
    memory_.SetWindowInfo(handle, true, FitWindow(buffer, wanted));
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

SmallRect PosixConsoleHost::FitWindow(const MemoryConsole::ScreenBuffer& buffer,
                                      SmallRect wanted) const {
  const auto fit = [](int start, int wantedLength, int terminalLength, int bufferLength,
                      int cursor) {
    const int length = std::clamp(std::min(wantedLength, terminalLength), 1, bufferLength);
    start = std::clamp(start, 0, bufferLength - length);
    if (cursor < start) start = cursor;
    if (cursor >= start + length) start = cursor - length + 1;
    return std::pair{static_cast<std::int16_t>(start),
                     static_cast<std::int16_t>(start + length - 1)};
  };
  const auto [left, right] = fit(wanted.left, wanted.right - wanted.left + 1, terminalSize_.x,
                                 buffer.size.x, buffer.cursor.x);
  const auto [top, bottom] = fit(wanted.top, wanted.bottom - wanted.top + 1, terminalSize_.y,
                                 buffer.size.y, buffer.cursor.y);
  return {left, top, right, bottom};
}

void PosixConsoleHost::FinishDrawing() {
  Flush();
  if (memory_.LockedWindow() != kNoWindow) return;
  pending_.clear();
  renderer_.LeaveOnFreshLine(ActiveView(), pending_);
  Send(pending_);
}

void PosixConsoleHost::Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size() && !terminalGone_) {
    const ssize_t n = ::write(outputFd_, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{outputFd_, POLLOUT, 0};
      ::poll(&out, 1, 100);
    } else {
      terminalGone_ = true;
    }
  }
}

void PosixConsoleHost::ReadTerminal() {
  char bytes[4096];
  bool fed = false;
  while (!terminalGone_) {
    pollfd in{inputFd_, POLLIN, 0};
    const int ready = ::poll(&in, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    if (!(in.revents & POLLIN)) {
      terminalGone_ = (in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
      break;
    }
    const ssize_t n = ::read(inputFd_, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(n)));
      fed = true;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;
    } else {
      terminalGone_ = true;  // readable yet nothing to read: hung up
    }
  }
  const auto now = Now();
  if (!fed && decoder_.Holding()) {
    // Whole milliseconds only, the rest counts with the next look.
    const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastInput_);
    decoder_.Pause(static_cast<std::uint32_t>(std::min<std::int64_t>(quiet.count(), 1000)));
    lastInput_ += quiet;
  } else {
    lastInput_ = now;
  }
  for (; decoder_.HasRecord(); decoder_.PopRecord())
    memory_.PushInput(decoder_.FrontRecord());
  // Closing a terminal window ends the program in it, as closing a console window does, even
  // when SIGHUP is ignored or does not come.
  if (terminalGone_) EndAsHungUp();
}

void PosixConsoleHost::WaitForTerminal(Clock::duration timeout) {
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
  // A held ESC is decided after a pause: look again by then.
  if (decoder_.Holding()) ms = std::min<std::int64_t>(ms, TerminalKeyDecoder::kPauseMilliseconds);
  ms = std::clamp<std::int64_t>(ms, 0, 60'000);
  if (options_.wait) {
    options_.wait(terminalGone_ ? -1 : inputFd_, static_cast<int>(ms));
    return;
  }
  if (terminalGone_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  pollfd in{inputFd_, POLLIN, 0};
  ::poll(&in, 1, static_cast<int>(ms));  // a signal (SIGWINCH) ends it early too
}

// --- time and input -------------------------------------------------------------------------

void PosixConsoleHost::ReadAndFlush() {
  ReadTerminal();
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
  const auto deadline = Now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    WaitForTerminal(deadline - Now());
    ReadAndFlush();  // also redraws after a SIGWINCH
    if (memory_.PendingInput() > 0 || Now() >= deadline) return;
  }
}

bool PosixConsoleHost::PeekInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) {
  ReadAndFlush();
  return memory_.PeekInput(input, record, count);
}

bool PosixConsoleHost::ReadInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) {
  ReadAndFlush();
  // ReadConsoleInputW waits for a record; a terminal that is gone will never send one.
  while (input == memory_.InputHandle() && memory_.PendingInput() == 0 && !terminalGone_) {
    WaitForTerminal(std::chrono::milliseconds(1000));
    ReadAndFlush();
  }
  return memory_.ReadInput(input, record, count);
}

// --- screen buffers: the in-memory console, noting what the terminal must show -----------------

bool PosixConsoleHost::GetScreenBufferInfo(ConsoleHandle buffer, ScreenBufferInfo& info) {
  return memory_.GetScreenBufferInfo(buffer, info);
}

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
  const SmallRect whole{0, 0, static_cast<std::int16_t>(size.x - 1),
                        static_cast<std::int16_t>(size.y - 1)};
  // Every row moved up by the same number of rows: the terminal can scroll the same way.
  const int rows = source.top;
  const bool wholeBufferUp =
      rows > 0 && rows < size.y && destination.x == source.left && destination.y == 0 &&
      source.left <= 0 && source.right >= whole.right && source.bottom >= whole.bottom &&
      (clip == nullptr || (clip->left <= 0 && clip->top <= 0 && clip->right >= whole.right &&
                           clip->bottom >= whole.bottom));
  if (wholeBufferUp) {
    renderer_.NoteScrolled(rows);
  } else {
    renderer_.NoteChanged(memory_.WindowRectangle(buffer), whole);
  }
  return ok;
}

void PosixConsoleHost::NoteRows(ConsoleHandle buffer, Coord start, std::uint32_t count) {
  if (count == 0 || buffer != memory_.ActiveBuffer()) return;
  const Coord size = memory_.BufferSize(buffer);
  const auto lastRow = static_cast<std::int16_t>(
      std::min<std::int64_t>(size.y - 1, start.y + (start.x + std::int64_t{count} - 1) / size.x));
  renderer_.NoteChanged(memory_.WindowRectangle(buffer),
                        {0, start.y, static_cast<std::int16_t>(size.x - 1), lastRow});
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

bool PosixConsoleHost::SetCursorPosition(ConsoleHandle buffer, Coord position) {
  return memory_.SetCursorPosition(buffer, position);
}

bool PosixConsoleHost::SetTextAttribute(ConsoleHandle buffer, std::uint16_t attributes) {
  return memory_.SetTextAttribute(buffer, attributes);
}

bool PosixConsoleHost::GetCursorInfo(ConsoleHandle buffer, CursorInfo& info) {
  return memory_.GetCursorInfo(buffer, info);
}

bool PosixConsoleHost::SetCursorInfo(ConsoleHandle buffer, const CursorInfo& info) {
  return memory_.SetCursorInfo(buffer, info);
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
  if (wanted.right < wanted.left || wanted.bottom < wanted.top || wanted.left < 0 ||
      wanted.top < 0 || wanted.right >= b->size.x || wanted.bottom >= b->size.y) {
    return memory_.SetWindowInfo(buffer, true, wanted);
  }
  return memory_.SetWindowInfo(buffer, true, FitWindow(*b, wanted));
}

ConsoleHandle PosixConsoleHost::CreateScreenBuffer() {
  screenSetUp_ = true;
  const ConsoleHandle created = memory_.CreateScreenBuffer();
  if (const MemoryConsole::ScreenBuffer* b = memory_.Buffer(created)) {
    memory_.SetWindowInfo(created, true, FitWindow(*b, b->window));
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

std::uint32_t PosixConsoleHost::GetTitle(char16_t* buffer, std::uint32_t capacity) {
  return memory_.GetTitle(buffer, capacity);
}

WindowHandle PosixConsoleHost::FindWindowByTitle(std::u16string_view title) {
  return memory_.FindWindowByTitle(title);
}

bool PosixConsoleHost::GetWindowRect(WindowHandle window, PixelRect& rect) {
  return memory_.GetWindowRect(window, rect);
}

bool PosixConsoleHost::LockWindowUpdate(WindowHandle window) {
  return memory_.LockWindowUpdate(window);
}

bool PosixConsoleHost::SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y,
                                    std::int32_t width, std::int32_t height) {
  return memory_.SetWindowPos(window, x, y, width, height);
}

}  // namespace quorvane::platform
