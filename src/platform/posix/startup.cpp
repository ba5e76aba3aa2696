#include <cstdio>
#include <memory>
#include <string>

#include "platform/posix/posix_console_host.h"
#include "platform/startup.h"

namespace quorvane::platform {

namespace {
std::unique_ptr<PosixConsoleHost> terminal;
}  // namespace

bool IsSupportedPlatform() {
  return true;
}

void ShowUnsupportedPlatformMessage() {}

bool StartProcessConsole(ProcessConsole& console) {
  std::string failure;
  terminal = PosixConsoleHost::Open(failure);
  if (!terminal) {
    std::fprintf(stderr, "quorvane: %s\n", failure.c_str());
    return false;
  }
  console.host = terminal.get();
  console.output = terminal->ScreenHandle();
  console.standardOutput = terminal->StandardOutputHandle();
  console.input = terminal->InputHandle();
  return true;
}

void CloseConsoleInput(ProcessConsole& console) {
  console = ProcessConsole{};
  terminal.reset();
}

}  // namespace quorvane::platform
