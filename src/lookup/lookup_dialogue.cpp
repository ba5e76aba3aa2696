#include "lookup/lookup_dialogue.h"

#include <memory>

#include "lookup/console_lookup_output.h"
#include "lookup/prefix_loader.h"
#include "lookup/prefix_search.h"
#include "lookup/prefix_table.h"
#include "text/text.h"

namespace quorvane {

std::uint32_t RunLookupDialogue(ConsoleScreen& screen, ConsoleInput& input) {
  // The table lives for the whole run, filled once and then only read.
  auto table = std::make_unique<PrefixTable>();
  ConsoleLookupOutput output(screen, input);

  const Text errorText = LoadPrefixTable(*table, output);
  // The loader has already shown the error and waited for a key; the console is left exactly
  // as the program found it.
  if (CompareText(errorText, "") > 0) return 0;
  // The search's index is built while the first entry is awaited, with the prompt already on
  // the screen: building it takes about as long as all the rest of the start, and the first
  // search still finds it built.
  input.RunAtFirstWait([&table] { table->BuildIndex(); });

  screen.SelectOutputPage(1);
  screen.ShowScreenPage(1);
  screen.SetWindowCaption(kWindowCaption);
  // A console that cannot be resized keeps its size and the dialogue goes on.
  screen.SetScreenSize(kScreenColumns, kScreenRows, nullptr);
  screen.SetTextColor(kResultColour, kBackgroundColour);
  screen.SetCursorVisible(0);
  screen.ClearScreen();

  for (;;) {
    screen.SetTextColor(kPromptColour, kBackgroundColour);
    screen.WriteText(kPrompt);
    const Text entered = FirstInputItem(input.ReadInputLine());
    screen.SetTextColor(kResultColour, kBackgroundColour);
    if (entered.empty()) return 0;
    SearchPrefix(*table, UpperCase(entered), output);
  }
}

}  // namespace quorvane
