// SearchPrefix on a table shaped like the shipped data: 346 entities, about 7,700 prefixes of
// 1 to 6 characters, lists from 2 bytes to about 12 KB.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "lookup/prefix_search.h"
#include "text/text.h"

namespace quorvane {
namespace {

class CountingOutput : public LookupOutput {
 public:
  void ClearScreen() override { ++calls; }
  void WriteText(std::string_view text) override { calls += text.size(); }
  void WriteNumber(double) override { ++calls; }
  void EndLine() override { ++calls; }
  void WaitForKey() override {}
  std::size_t calls = 0;
};

PrefixTable MakeRealisticTable() {
  PrefixTable table;
  std::mt19937 random(346);
  const std::string letters = "ABCDEFGHIJKLMNOPRSTUVWXYZ";  // no Q: the misses start with Q
  const std::string digits = "0123456789";
  constexpr int kEntities = 346;
  for (int e = 1; e <= kEntities; ++e) {
    // Most entities have a handful of prefixes; a few (the large countries) have thousands of
    // bytes of them, the largest about 12 KB.
    int prefixCount = 3 + static_cast<int>(random() % 12);
    if (e % 50 == 7) prefixCount = 300 + static_cast<int>(random() % 200);
    if (e == 300) prefixCount = 2200;
    if (e == 5) prefixCount = 1;
    std::string list;
    const char first = letters[random() % letters.size()];
    const char second = letters[random() % letters.size()];
    for (int p = 0; p < prefixCount; ++p) {
      std::string prefix(1, first);
      if (e == 5) {
        prefix += second;  // one list of two bytes
      } else {
        const int length = 1 + static_cast<int>(random() % 6);
        for (int i = 1; i < length; ++i) {
          prefix +=
              (i % 2 == 1) ? digits[random() % digits.size()] : letters[random() % letters.size()];
        }
      }
      if (!list.empty()) list += ' ';
      list += prefix;
    }
    table.SetCell(e, PrefixTable::kNameField, "Entity " + std::to_string(e));
    table.SetCell(e, PrefixTable::kPrefixListField, list);
  }
  table.SetCell(kEntities, PrefixTable::kPrefixListField, "DL DA DB DC DD DE DF DG DH DI DJ");
  table.SetCell(kEntities - 1, PrefixTable::kPrefixListField, "W K N AA AB AC AD AE AF AG AI AJ");
  table.SetCell(0, PrefixTable::kCountField, NumberToText(kEntities));
  return table;
}

const PrefixTable& Table() {
  static const PrefixTable table = MakeRealisticTable();
  return table;
}

void Run(benchmark::State& state, const char* query) {
  const PrefixTable& table = Table();
  CountingOutput output;
  for (auto _ : state) {
    SearchPrefix(table, query, output);
    benchmark::DoNotOptimize(output.calls);
  }
}

void BM_SearchFoundInFirstPass(benchmark::State& state) {
  Run(state, "W");
}
void BM_SearchSixCharacterCallFoundAtTwo(benchmark::State& state) {
  Run(state, "DL1ABC");
}
void BM_SearchTenCharacterMiss(benchmark::State& state) {
  Run(state, "QQ9QQQQQQQ");
}

BENCHMARK(BM_SearchFoundInFirstPass);
BENCHMARK(BM_SearchSixCharacterCallFoundAtTwo);
BENCHMARK(BM_SearchTenCharacterMiss);

}  // namespace
}  // namespace quorvane
