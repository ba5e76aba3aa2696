// Quorvane: which country or entity a call sign belongs to.
#include <cfenv>

#include "console/console_input.h"
#include "console/console_screen.h"
#include "lookup/lookup_dialogue.h"
#include "platform/process.h"
#include "platform/startup.h"

int main(int, char**) {  // arguments are read and ignored
  using namespace quorvane;

  if (!platform::IsSupportedPlatform()) {
    platform::ShowUnsupportedPlatformMessage();
    platform::ExitProcess(255);
  }

  platform::ProcessConsole console;
  if (!platform::StartProcessConsole(console)) platform::ExitProcess(255);

  // The entry count is rounded to nearest, halves to even; nothing traps.
  std::fesetround(FE_TONEAREST);

  ConsoleScreen screen(*console.host);
  screen.StartConsoleScreen(console.output, console.standardOutput);
  ConsoleInput input(*console.host, screen);
  input.StartConsoleInput(console.input);

  const std::uint32_t exitCode = RunLookupDialogue(screen, input);

  platform::CloseConsoleInput(console);
  platform::ExitProcess(exitCode);
}
