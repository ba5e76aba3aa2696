// Undo steps for what the program changes outside itself (tty modes, cursor visibility,
// signal handlers): each change pushes its undo, and every way out runs them last-in first-out.
// Each step runs at most once, so running the stack twice is harmless, and running it from a
// signal handler is allowed: the steps must then only make async-signal-safe calls.
#pragma once

namespace quorvane::platform {

using RestoreStep = void (*)();

// Pushes a step; at most 16 are kept, later ones are ignored.
void PushRestoreStep(RestoreStep step);

// Runs every pushed step that has not run yet, newest first.
void RunRestoreSteps();

}  // namespace quorvane::platform
