#include "platform/posix/signal_handlers.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/restore_stack.h"

namespace quorvane::platform {

namespace {

// Written by the handlers: plain values only.
volatile sig_atomic_t resizePending = 0;
volatile sig_atomic_t continuePending = 0;
volatile sig_atomic_t inSignalHandler = 0;
GiveTerminalBackStep giveBackBeforeStop = nullptr;
bool installed = false;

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
  giveBackBeforeStop();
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

// Puts action in place for signalNumber, keeping what was there to hand the signal on to. The
// action before is read in the same system call, and one that ignored the signal goes back at
// once; every signal waits meanwhile (InstallSignalHandlers), so an ignored one that comes never
// meets the handler: it is dropped when its action goes back.
void TakeOver(int signalNumber, const struct sigaction& action) {
  if (signalNumber <= 0 || signalNumber >= kSignalSlots) return;
  struct sigaction& previous = previousActions[signalNumber];
  if (::sigaction(signalNumber, &action, &previous) != 0) return;
  // e.g. SIGHUP under nohup: keep ignoring it
  if (previous.sa_handler == SIG_IGN) ::sigaction(signalNumber, &previous, nullptr);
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

}  // namespace

void InstallSignalHandlers(GiveTerminalBackStep beforeStop) {
  if (installed) return;
  installed = true;
  giveBackBeforeStop = beforeStop;
  SetUpSignalStack();
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &before);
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
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

bool TakeResizeSignal() {
  if (!resizePending) return false;
  resizePending = 0;
  return true;
}

bool TakeContinueSignal() {
  if (!continuePending) return false;
  continuePending = 0;
  return true;
}

bool InSignalHandler() {
  return inSignalHandler != 0;
}

void EndAsHungUp() {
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
