#include "platform/posix/terminal_raw_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/posix/restore_stack.h"
#include "platform/posix/signal_handlers.h"

namespace quorvane::platform {

namespace {

// Read by the restore step, which may run in a signal handler. Raw mode is marked on after the
// modes and descriptors it gives back are stored, an atomic so that neither the compiler nor the
// processor moves those stores past the mark.
std::atomic<bool> rawActive{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");
volatile sig_atomic_t resetShape = 0;
volatile sig_atomic_t titleSaved = 0;
int terminalFd = -1;
int restoreFd = -1;
termios savedModes;
termios rawModes;
bool setUp = false;

void WriteAll(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, text, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone: nothing more to give back
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

void SetModes(const termios& modes) {
  while (::tcsetattr(terminalFd, TCSADRAIN, &modes) != 0 && errno == EINTR) {
  }
}

// Colours, cursor and modes as the terminal had them; async-signal-safe.
void GiveTerminalBack() {
  static constexpr char kShowCursor[] = "\x1b[0m\x1b[?25h";
  static constexpr char kDefaultShape[] = "\x1b[0 q";
  WriteAll(restoreFd, kShowCursor, sizeof kShowCursor - 1);
  static constexpr char kPopTitle[] = "\x1b[23;0t";
  if (resetShape) WriteAll(restoreFd, kDefaultShape, sizeof kDefaultShape - 1);
  // Popped once per push: a stop gives the title back, and the continue pushes it again.
  if (titleSaved) WriteAll(restoreFd, kPopTitle, sizeof kPopTitle - 1);
  titleSaved = 0;
  SetModes(savedModes);
}

// A stop leaves raw mode on for the continue, which takes it up again (TakeContinue).
void GiveTerminalBackBeforeStop() {
  if (rawActive) GiveTerminalBack();
}

void LeaveRawMode() {
  TerminalRawMode::Leave();
}

}  // namespace

bool TerminalRawMode::Enter(int inputFd, int outputFd) {
  termios modes;
  if (::tcgetattr(inputFd, &modes) != 0) return false;
  if (!setUp) {
    setUp = true;
    PushRestoreStep(&LeaveRawMode);
    InstallSignalHandlers(&GiveTerminalBackBeforeStop);
  }
  if (!rawActive) savedModes = modes;

  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 0;
  modes.c_cc[VTIME] = 0;
  // TCSADRAIN, not TCSAFLUSH: keys typed before the start are kept for the program.
  if (::tcsetattr(inputFd, TCSADRAIN, &modes) != 0) return false;
  rawModes = modes;
  terminalFd = inputFd;
  restoreFd = outputFd;
  rawActive = true;
  return true;
}

void TerminalRawMode::Leave() {
  if (!rawActive.exchange(false)) return;
  GiveTerminalBack();
  resetShape = 0;
}

void TerminalRawMode::ResetCursorShapeOnLeave() {
  resetShape = 1;
}

void TerminalRawMode::SaveTitle() {
  if (!rawActive || titleSaved) return;
  static constexpr char kPushTitle[] = "\x1b[22;0t";
  WriteAll(restoreFd, kPushTitle, sizeof kPushTitle - 1);
  titleSaved = 1;
}

bool TerminalRawMode::TakeContinue() {
  if (!TakeContinueSignal()) return false;
  // Raw again. In the background this stops the process (SIGTTOU) until it is brought to the
  // foreground, so nothing is drawn over the shell meanwhile.
  if (rawActive) SetModes(rawModes);
  return rawActive;
}

}  // namespace quorvane::platform
