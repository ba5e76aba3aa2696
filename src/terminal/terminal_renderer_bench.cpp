// What the terminal is sent for the program's two common updates on its 60 x 25 screen: a
// whole result screen after a lookup, and the echo of one typed character. The counter
// "bytes" is what one update sends.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "terminal/terminal_renderer.h"

namespace quorvane::platform {
namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 25;
constexpr std::uint16_t kWhite = 0x0F;
constexpr std::uint16_t kGreen = 0x0A;

struct Screen {
  std::vector<CharCell> cells = std::vector<CharCell>(kWidth * kHeight, CharCell{u' ', kWhite});
  Coord cursor;
  CursorInfo cursorInfo{25, false};

  // Writes with the program's own wrapping at the right edge.
  void Write(int& x, int& y, std::string_view text, std::uint16_t attribute) {
    for (char c : text) {
      cells[static_cast<std::size_t>(y) * kWidth + x] = {static_cast<char16_t>(c), attribute};
      if (++x == kWidth) {
        x = 0;
        ++y;
      }
    }
  }
  TerminalView View() const {
    return {cells.data(), {kWidth, kHeight}, {0, 0, kWidth - 1, kHeight - 1},
            cursor,       cursorInfo,        u"Quorvane"};
  }
};

// A lookup's result: the entities whose prefix lists match, one per line with the list cut
// at 29 characters, and the next prompt below them.
Screen ResultScreen(int variant) {
  static const char* const kEntities[] = {"Federal Republic of Germany",
                                          "Fed. Rep. of Germany",
                                          "Austria",
                                          "Switzerland",
                                          "European Russia",
                                          "Asiatic Russia",
                                          "Kaliningrad",
                                          "Ukraine",
                                          "Belarus",
                                          "Italy",
                                          "Sardinia",
                                          "Sicily",
                                          "United States of America",
                                          "Canada",
                                          "Alaska",
                                          "Hawaii"};
  static const char* const kLists[] = {"(DA DB DC DD DE DF DG DH DI D...)",
                                       "(OE)",
                                       "(HB HB0 HE HB9)",
                                       "(R UA UB UC UD UE UF UG U...)",
                                       "(I IA IB IC ID IE IF II IJ IK...)",
                                       "(K N W AA AB...)"};
  Screen screen;
  int x = 0;
  int y = 0;
  const int lines = 12 + variant;
  for (int i = 0; i < lines; ++i) {
    screen.Write(x, y, kEntities[(i + variant) % 16], kWhite);
    screen.Write(x, y, " ", kWhite);
    screen.Write(x, y, kLists[(i + variant) % 6], kWhite);
    x = 0;
    ++y;
  }
  screen.Write(x, y, "Enter prefix: ", kGreen);
  screen.cursor = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  screen.cursorInfo.visible = true;
  return screen;
}

// From one result screen to another: what follows every lookup.
void BM_RenderResultScreen(benchmark::State& state) {
  const Screen screens[] = {ResultScreen(0), ResultScreen(3)};
  TerminalRenderer renderer({kWidth, kHeight});
  std::string out;
  renderer.Render(screens[1].View(), out);
  std::size_t bytes = 0;
  int next = 0;
  for (auto _ : state) {
    out.clear();
    renderer.Render(screens[next].View(), out);
    bytes += out.size();
    next ^= 1;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RenderResultScreen);

// After a resize: the terminal cleared and the whole screen drawn.
void BM_RenderFullRedraw(benchmark::State& state) {
  const Screen screen = ResultScreen(0);
  TerminalRenderer renderer({kWidth, kHeight});
  std::string out;
  std::size_t bytes = 0;
  for (auto _ : state) {
    renderer.RequestFullRedraw();
    out.clear();
    renderer.Render(screen.View(), out);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RenderFullRedraw);

// One typed character echoed after the prompt, then taken back by Backspace: the time is for
// the pair, the counters give the bytes of each.
void BM_RenderEchoedCharacter(benchmark::State& state) {
  Screen typed = ResultScreen(0);
  Screen erased = typed;
  const int x = typed.cursor.x;
  const int y = typed.cursor.y;
  typed.cells[static_cast<std::size_t>(y) * kWidth + x] = {u'D', kGreen};
  erased.cells[static_cast<std::size_t>(y) * kWidth + x] = {u' ', kGreen};
  typed.cursor.x = static_cast<std::int16_t>(x + 1);
  TerminalRenderer renderer({kWidth, kHeight});
  std::string out;
  renderer.Render(erased.View(), out);
  std::size_t typedBytes = 0;
  std::size_t erasedBytes = 0;
  for (auto _ : state) {
    out.clear();
    renderer.Render(typed.View(), out);
    typedBytes += out.size();
    out.clear();
    renderer.Render(erased.View(), out);
    erasedBytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["typedBytes"] = benchmark::Counter(static_cast<double>(typedBytes) / iterations);
  state.counters["backspaceBytes"] =
      benchmark::Counter(static_cast<double>(erasedBytes) / iterations);
}
BENCHMARK(BM_RenderEchoedCharacter);

}  // namespace
}  // namespace quorvane::platform
