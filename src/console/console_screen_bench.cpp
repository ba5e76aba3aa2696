// The front end's own cost of a result screen and of one echoed character, on the in-memory
// console (no terminal behind it).
#include <benchmark/benchmark.h>

#include <string>

#include "console/console_screen.h"
#include "platform/virtual/test_console.h"

namespace quorvane {
namespace {

platform::TestConsole::Setup ResultScreen() {
  platform::TestConsole::Setup setup;
  setup.bufferSize = {60, 25};
  setup.windowSize = {60, 25};
  return setup;
}

void BM_FullResultScreen(benchmark::State& state) {
  platform::TestConsole console(ResultScreen());
  ConsoleScreen screen(console);
  screen.StartConsoleScreen(console.FirstBuffer(), console.FirstBuffer());
  const std::string line = "Federal Republic of Germany (DA DB DC DD DE DF DG DH DI...)";
  for (auto _ : state) {
    screen.ClearScreen();
    for (int row = 0; row < 25; ++row) {
      screen.WriteText(line);
      screen.EndLine();
    }
  }
}
BENCHMARK(BM_FullResultScreen);

void BM_EchoOneCharacter(benchmark::State& state) {
  platform::TestConsole console(ResultScreen());
  ConsoleScreen screen(console);
  screen.StartConsoleScreen(console.FirstBuffer(), console.FirstBuffer());
  const char16_t unit = u'd';
  for (auto _ : state) {
    screen.MoveCursor(14, 3);
    screen.WriteCells(std::u16string_view(&unit, 1));
  }
}
BENCHMARK(BM_EchoOneCharacter);

}  // namespace
}  // namespace quorvane
