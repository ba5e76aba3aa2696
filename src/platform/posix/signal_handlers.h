// The signals that reach the program while it has the terminal.
//
// Every signal whose default action ends the process (SIGHUP when the terminal is closed,
// SIGTERM, SIGINT, a crash's SIGSEGV or SIGABRT, ...) runs the restore steps and is then handed
// on to what the process did with it before, so that it ends as the signal would have ended it.
// A signal that was ignored when the program started stays ignored. SIGTSTP gives the terminal
// back and stops; SIGCONT is noted, and the console host takes raw mode again and redraws.
// SIGWINCH is noted for the console host, which redraws.
#pragma once

namespace quorvane::platform {

// What a stop runs before the process stops, from a signal handler: async-signal-safe calls
// only.
using GiveTerminalBackStep = void (*)();

// Takes the signals over; later calls do nothing.
void InstallSignalHandlers(GiveTerminalBackStep beforeStop);
// True once per SIGWINCH received since the last call.
bool TakeResizeSignal();
// True once per continue (after a stop) since the last call.
bool TakeContinueSignal();
// True while the restore steps run inside a signal handler, where only async-signal-safe
// calls are allowed.
bool InSignalHandler();
// The terminal has gone away: ends the process as SIGHUP does when the terminal is closed,
// even when SIGHUP is ignored or never came.
[[noreturn]] void EndAsHungUp();

}  // namespace quorvane::platform
