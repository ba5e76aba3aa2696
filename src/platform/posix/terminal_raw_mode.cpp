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
volatile sig_atomic_t titleSaved = 0;
volatile sig_atomic_t resizePending = 0;
volatile sig_atomic_t continuePending = 0;
volatile sig_atomic_t inSignalHandler = 0;
int terminalFd = -1;
int restoreFd = -1;
termios savedModes;
termios rawModes;
bool setUp = false;

// Every signal whose default action ends the process. The real-time signals end it too; they
// are added at run time, as their numbers are only known then.
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS, SIGFPE,    SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGSYS, SIGVTALRM, SIGPROF,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};

// What each signal did before the program took it over, so that it can be handed on.
constexpr int kSignalSlots = 128;
struct sigaction previousActions[kSignalSlots];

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

void LeaveRawMode() {
  TerminalRawMode::Leave();
}

void Unblock(int signalNumber) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signalNumber);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// A fault that the hardware raised comes back as soon as the handler returns to the faulting
// instruction, and then reaches the previous action with all it knows about the fault.
bool IsFault(int signalNumber, const siginfo_t* info) {
  const bool faultSignal = signalNumber == SIGSEGV || signalNumber == SIGBUS ||
                           signalNumber == SIGFPE || signalNumber == SIGILL;
  return faultSignal && info != nullptr && info->si_code > 0;
}

void OnEndingSignal(int signalNumber, siginfo_t* info, void*) {
  const int savedErrno = errno;
  inSignalHandler = 1;
  RunRestoreSteps();
  // Hand the signal on to what was there before, as a rule its default action, so that the
  // process ends the way the signal would have ended it and the parent sees the real cause.
  ::sigaction(signalNumber, &previousActions[signalNumber], nullptr);
  if (!IsFault(signalNumber, info)) ::raise(signalNumber);  // delivered once this returns
  inSignalHandler = 0;
  errno = savedErrno;
}

// Ctrl+Z cannot reach the program as a signal in raw mode, but a stop from outside can: the
// terminal goes back to the shell while the program is stopped.
void OnStop(int) {
  const int savedErrno = errno;
  if (rawActive) GiveTerminalBack();
  struct sigaction ours {};
  ::sigaction(SIGTSTP, &previousActions[SIGTSTP], &ours);
  Unblock(SIGTSTP);
  ::raise(SIGTSTP);  // stops here, until SIGCONT
  ::sigaction(SIGTSTP, &ours, nullptr);
  continuePending = 1;
  errno = savedErrno;
}

void OnContinue(int) {
  continuePending = 1;
}

void OnResize(int) {
  resizePending = 1;
}

// A handler after which an interrupted call carries on.
struct sigaction RestartingAction(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return action;
}

struct sigaction EndingAction() {
  struct sigaction action {};
  action.sa_sigaction = &OnEndingSignal;
  // Nothing else runs while the terminal is given back.
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  return action;
}

// Puts action in place for signalNumber, keeping what was there to hand the signal on to.
void TakeOver(int signalNumber, const struct sigaction& action) {
  if (signalNumber <= 0 || signalNumber >= kSignalSlots) return;
  struct sigaction& previous = previousActions[signalNumber];
  if (::sigaction(signalNumber, nullptr, &previous) != 0) return;
  if (previous.sa_handler == SIG_IGN) return;  // e.g. SIGHUP under nohup: keep ignoring it
  ::sigaction(signalNumber, &action, nullptr);
}

// A crash from a stack that has overflowed still gives the terminal back: the handlers run on a
// stack of their own, unless something (a sanitizer) has already set one up.
void SetUpSignalStack() {
  static char signalStack[64 * 1024];
  stack_t current{};
  if (::sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE)) return;
  stack_t ours{};
  ours.ss_sp = signalStack;
  ours.ss_size = sizeof signalStack;
  ::sigaltstack(&ours, nullptr);
}

void InstallHandlers() {
  SetUpSignalStack();
  const struct sigaction ending = EndingAction();
  for (int signalNumber : kEndingSignals)
    TakeOver(signalNumber, ending);
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX; ++signalNumber)
    TakeOver(signalNumber, ending);
#endif
  TakeOver(SIGTSTP, RestartingAction(&OnStop));
  TakeOver(SIGCONT, RestartingAction(&OnContinue));
  TakeOver(SIGWINCH, RestartingAction(&OnResize));
}

}  // namespace

bool TerminalRawMode::Enter(int inputFd, int outputFd) {
  termios modes;
  if (::tcgetattr(inputFd, &modes) != 0) return false;
  if (!setUp) {
    setUp = true;
    PushRestoreStep(&LeaveRawMode);
    InstallHandlers();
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
  rawActive = 1;
  return true;
}

void TerminalRawMode::Leave() {
  if (!rawActive) return;
  rawActive = 0;
  GiveTerminalBack();
  resetShape = 0;
}

bool TerminalRawMode::Active() {
  return rawActive != 0;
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

bool TerminalRawMode::TakeResize() {
  if (!resizePending) return false;
  resizePending = 0;
  return true;
}

bool TerminalRawMode::TakeContinue() {
  if (!continuePending) return false;
  continuePending = 0;
  // Raw again. In the background this stops the process (SIGTTOU) until it is brought to the
  // foreground, so nothing is drawn over the shell meanwhile.
  if (rawActive) SetModes(rawModes);
  return rawActive != 0;
}

bool TerminalRawMode::InSignalHandler() {
  return inSignalHandler != 0;
}

void TerminalRawMode::EndAsHungUp() {
  RunRestoreSteps();
  // SIGHUP may be ignored or blocked (a session manager, `trap '' HUP`): the terminal is gone
  // all the same, so the process ends as SIGHUP's default action would end it.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGHUP, &action, nullptr);
  Unblock(SIGHUP);
  ::raise(SIGHUP);
  ::_exit(128 + SIGHUP);
}

}  // namespace quorvane::platform
