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
// SaveTitle), then the saved modes; the screen content stays. The signals that take the
// terminal away or end the process run it too (signal_handlers.h).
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

  // The way back also puts the terminal's own cursor shape back.
  static void ResetCursorShapeOnLeave();
  // Pushes the terminal's title on its title stack now (CSI 22 ; 0 t), and the way back pops
  // it (CSI 23 ; 0 t), so the terminal gets its own title back. Terminals without the stack
  // ignore both.
  static void SaveTitle();
  // After a stop and continue: puts the terminal in raw mode again and gives true once, when the
  // screen must be drawn whole again.
  static bool TakeContinue();
};

}  // namespace quorvane::platform
