// The lookup's output bound to the console: each operation is the console operation of the
// same name.
#pragma once

#include "console/console_input.h"
#include "console/console_screen.h"
#include "lookup/lookup_output.h"

namespace quorvane {

class ConsoleLookupOutput final : public LookupOutput {
 public:
  ConsoleLookupOutput(ConsoleScreen& screen, ConsoleInput& input)
      : screen_(screen), input_(input) {}

  void ClearScreen() override { screen_.ClearScreen(); }
  void WriteText(std::string_view text) override { screen_.WriteText(text); }
  void WriteNumber(double number) override { screen_.WriteNumber(number); }
  void EndLine() override { screen_.EndLine(); }
  void WaitForKey() override { input_.WaitForKey(); }

 private:
  ConsoleScreen& screen_;
  ConsoleInput& input_;
};

}  // namespace quorvane
