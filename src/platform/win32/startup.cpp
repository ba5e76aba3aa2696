#include <windows.h>

#include <cstdio>

#include "platform/startup.h"
#include "platform/win32/console_host.h"

namespace quorvane::platform {

namespace {

Win32ConsoleHost host;

constexpr UINT kMessageBoxStyle = MB_OK | MB_TASKMODAL | MB_SETFOREGROUND;          // 0x12000
constexpr DWORD kOutputMode = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;  // 3

// Ctrl+C, Ctrl+Break and the closing of the window are handled (the window's closing then ends
// the process through the system); log-off and shut-down go on to the default handling.
BOOL WINAPI ControlHandler(DWORD signal) {
  return signal == CTRL_C_EVENT || signal == CTRL_BREAK_EVENT || signal == CTRL_CLOSE_EVENT ? TRUE
                                                                                            : FALSE;
}

ConsoleHandle ToHandle(HANDLE handle) {
  return reinterpret_cast<ConsoleHandle>(handle);
}

}  // namespace

bool IsSupportedPlatform() {
  OSVERSIONINFOA version = {};
  version.dwOSVersionInfoSize = sizeof version;  // 148
#if defined(_MSC_VER)
#pragma warning(suppress : 4996)  // deprecated, but it is the platform check itself
#endif
  GetVersionExA(&version);
  return version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

void ShowUnsupportedPlatformMessage() {
  MessageBoxA(nullptr, "Win98 No Support", nullptr, kMessageBoxStyle);
}

bool StartProcessConsole(ProcessConsole& console) {
  HANDLE standardError = GetStdHandle(STD_ERROR_HANDLE);
  HANDLE standardInput = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE standardOutput = GetStdHandle(STD_OUTPUT_HANDLE);

  DWORD mode = 0;
  HANDLE output = GetConsoleMode(standardOutput, &mode) ? standardOutput : standardError;

  HANDLE input =
      CreateFileA("CONIN$", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (input == INVALID_HANDLE_VALUE) {
    // With no console there is no keyboard to read: say so rather than poll for ever.
    std::fputs("quorvane: no console to run in\n", stderr);
    return false;
  }

  SetConsoleMode(output, kOutputMode);
  GetConsoleMode(standardInput, &mode);
  SetConsoleMode(standardInput, 0);
  SetConsoleCtrlHandler(ControlHandler, TRUE);

  console.host = &host;
  console.output = ToHandle(output);
  console.standardOutput = ToHandle(standardOutput);
  console.input = ToHandle(input);
  return true;
}

void CloseConsoleInput(ProcessConsole& console) {
  CloseHandle(reinterpret_cast<HANDLE>(console.input));
  console.input = kInvalidHandle;
}

}  // namespace quorvane::platform
