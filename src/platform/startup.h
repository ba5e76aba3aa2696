// What the program does to the process before its dialogue runs, and after: the platform
// check, the console handles, the console modes and the control handler.
#pragma once

#include "platform/console_host.h"

namespace quorvane::platform {

struct ProcessConsole {
  ConsoleHost* host = nullptr;
  // Where the screen goes: standard output when that is a console, else standard error.
  ConsoleHandle output = kInvalidHandle;
  // Standard output itself, which the cursor-shape fallback asks.
  ConsoleHandle standardOutput = kInvalidHandle;
  // The console input device: keys are read there, never from standard input.
  ConsoleHandle input = kInvalidHandle;
};

// Only the Windows NT family (and every POSIX system) is supported.
bool IsSupportedPlatform();
// The message box of a refused start; returns when the user has closed it.
void ShowUnsupportedPlatformMessage();

// Fetches the handles, opens the console input device, sets the console modes (keys raw, so
// Ctrl+C arrives as a key) and installs the control handler. False when the process has no
// console at all to run in; a line saying why has then gone to standard error.
bool StartProcessConsole(ProcessConsole& console);

// Closes the console input device; on POSIX this also brings the terminal up to date and gives
// it back to the shell as it was.
void CloseConsoleInput(ProcessConsole& console);

}  // namespace quorvane::platform
