#include "platform/posix/terminal_raw_mode.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/restore_stack.h"

namespace quorvane::platform {

namespace {

// Read by the restore step, which may run in a signal handler: plain values only.
volatile sig_atomic_t rawActive = 0;
volatile sig_atomic_t resetShape = 0;
volatile sig_atomic_t resizePending = 0;
volatile sig_atomic_t inSignalHandler = 0;
int terminalFd = -1;
int restoreFd = -1;
termios savedModes;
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

void LeaveRawMode() {
  TerminalRawMode::Leave();
}

void OnEndingSignal(int signalNumber) {
  const int savedErrno = errno;
  inSignalHandler = 1;
  RunRestoreSteps();
  // End the way the signal would have, so the parent sees it.
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
  errno = savedErrno;
}

void OnResize(int) {
  resizePending = 1;
}

void Install(int signalNumber, void (*handler)(int)) {
  struct sigaction current {};
  if (::sigaction(signalNumber, nullptr, &current) != 0) return;
  if (current.sa_handler == SIG_IGN) return;  // e.g. SIGHUP under nohup: keep ignoring it
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGHUP);
  sigaddset(&action.sa_mask, SIGTERM);
  action.sa_flags = SA_RESTART;
  ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace

bool TerminalRawMode::Enter(int inputFd, int outputFd) {
  termios modes;
  if (::tcgetattr(inputFd, &modes) != 0) return false;
  if (!setUp) {
    setUp = true;
    PushRestoreStep(&LeaveRawMode);
    Install(SIGHUP, &OnEndingSignal);
    Install(SIGTERM, &OnEndingSignal);
    Install(SIGWINCH, &OnResize);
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
  terminalFd = inputFd;
  restoreFd = outputFd;
  rawActive = 1;
  return true;
}

void TerminalRawMode::Leave() {
  if (!rawActive) return;
  rawActive = 0;
  static constexpr char kShowCursor[] = "\x1b[0m\x1b[?25h";
  static constexpr char kDefaultShape[] = "\x1b[0 q";
  WriteAll(restoreFd, kShowCursor, sizeof kShowCursor - 1);
  if (resetShape) WriteAll(restoreFd, kDefaultShape, sizeof kDefaultShape - 1);
  resetShape = 0;
  while (::tcsetattr(terminalFd, TCSADRAIN, &savedModes) != 0 && errno == EINTR) {
  }
}

bool TerminalRawMode::Active() {
  return rawActive != 0;
}

void TerminalRawMode::ResetCursorShapeOnLeave() {
  resetShape = 1;
}

bool TerminalRawMode::TakeResize() {
  if (!resizePending) return false;
  resizePending = 0;
  return true;
}

bool TerminalRawMode::InSignalHandler() {
  return inSignalHandler != 0;
}

}  // namespace quorvane::platform
