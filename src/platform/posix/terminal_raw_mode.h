// The terminal's raw mode, and giving the terminal back on every way out.
//
// Raw mode is what the Windows console gives the program with input mode 0: every key arrives
// as bytes at once, nothing is echoed, Ctrl+C, Ctrl+\ and Ctrl+Z arrive as characters instead
// of signals, Ctrl+S and Ctrl+Q do not stop output, CR and LF come as typed, and output goes
// out as written (no LF to CR LF). Reads do not block.
//
// The way back (one restore step, safe to run twice and from a signal handler) resets the
// colours and shows the cursor (CSI 0 m, CSI ? 25 h), puts the terminal's own cursor shape
// back if it was changed (CSI 0 SP q) and the title that was there (CSI 23 ; 0 t, see
// SaveTitle), then the saved modes; the screen content stays. Every
// signal whose default action ends the process (SIGHUP when the terminal is closed, SIGTERM,
// SIGINT, a crash's SIGSEGV or SIGABRT, ...) runs the restore steps and is then handed on to
// what the process did with it before, so that it ends as the signal would have ended it. A
// signal that was ignored when the program started stays ignored. SIGTSTP gives the terminal
// back and stops; SIGCONT is noted, and the console host takes raw mode again and redraws.
// SIGWINCH is noted for the console host, which redraws.
#pragma once

namespace quorvane::platform {

class TerminalRawMode {
 public:
  // Saves the modes of the terminal on inputFd and switches it to raw mode; outputFd is where
  // the cursor is shown again on the way out. The first call also pushes the restore step and
  // installs the signal handlers. False when inputFd is no terminal.
  static bool Enter(int inputFd, int outputFd);
  // Puts the terminal back as Enter found it. Does nothing when it is not in raw mode.
  static void Leave();
  static bool Active();

  // The way back also puts the terminal's own cursor shape back.
  static void ResetCursorShapeOnLeave();
  // Pushes the terminal's title on its title stack now (CSI 22 ; 0 t), and the way back pops
  // it (CSI 23 ; 0 t), so the terminal gets its own title back. Terminals without the stack
  // ignore both.
  static void SaveTitle();
  // True once per SIGWINCH received since the last call.
  static bool TakeResize();
  // After a stop and continue: puts the terminal in raw mode again and gives true once, when the
  // screen must be drawn whole again.
  static bool TakeContinue();
  // The terminal has gone away: ends the process as SIGHUP does when the terminal is closed,
  // even when SIGHUP is ignored or never came.
  [[noreturn]] static void EndAsHungUp();
  // True while the restore steps run inside a signal handler, where only async-signal-safe
  // calls are allowed.
  static bool InSignalHandler();
};

}  // namespace quorvane::platform
