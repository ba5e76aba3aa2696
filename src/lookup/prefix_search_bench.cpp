// SearchPrefix on the shipped data/Prefix.txt: building its index, the mean over the calls of
// Debian's call list
// (/usr/share/hamradio-files/MASTER.SCP) and the single entries that cost most: one character
// that begins thousands of prefixes, and ten characters that nothing begins.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lookup/prefix_index.h"
#include "lookup/prefix_loader.h"
#include "lookup/prefix_search.h"
#include "lookup/recording_lookup_output.h"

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

// The shipped table, loaded once as the program loads it; nullptr when it cannot be.
const PrefixTable* ShippedTable() {
  static const PrefixTable* table = [] {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(QUORVANE_SOURCE_DIR) / "data");
    static PrefixTable loaded;
    SilentOutput output;
    const bool ok = LoadPrefixTable(loaded, output).empty();
    std::filesystem::current_path(previous);
    return ok ? &loaded : nullptr;
  }();
  return table;
}

const std::vector<std::string>& MasterCalls() {
  static const std::vector<std::string> calls = [] {
    std::vector<std::string> read;
    std::ifstream file("/usr/share/hamradio-files/MASTER.SCP");
    std::string line;
    while (std::getline(file, line)) {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
      if (!line.empty() && line[0] != '#') read.push_back(line);
    }
    return read;
  }();
  return calls;
}

// Building the index of the shipped table, and the memory it holds.
void BM_BuildIndex(benchmark::State& state) {
  const PrefixTable* shipped = ShippedTable();
  if (shipped == nullptr) {
    state.SkipWithError("data/Prefix.txt is missing");
    return;
  }
  PrefixTable table = *shipped;
  for (auto _ : state) {
    table.BuildIndex();
    benchmark::ClobberMemory();
  }
  state.counters["index_bytes"] =
      benchmark::Counter(static_cast<double>(table.Index().MemoryBytes()),
                         benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

// One iteration is one call, the calls taken in turn, so the time shown is the mean per call.
void BM_SearchMasterCalls(benchmark::State& state) {
  const PrefixTable* table = ShippedTable();
  const std::vector<std::string>& calls = MasterCalls();
  if (table == nullptr || calls.empty()) {
    state.SkipWithError("data/Prefix.txt or MASTER.SCP (hamradio-files) is missing");
    return;
  }
  CountingOutput output;
  std::size_t next = 0;
  for (auto _ : state) {
    SearchPrefix(*table, calls[next], output);
    if (++next == calls.size()) next = 0;
  }
  benchmark::DoNotOptimize(output.calls);
  state.counters["calls"] = static_cast<double>(calls.size());
}

void BM_SearchOne(benchmark::State& state, const char* query) {
  const PrefixTable* table = ShippedTable();
  if (table == nullptr) {
    state.SkipWithError("data/Prefix.txt is missing");
    return;
  }
  CountingOutput output;
  for (auto _ : state) {
    SearchPrefix(*table, query, output);
    benchmark::DoNotOptimize(output.calls);
  }
}

BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchMasterCalls);
// One character: the most prefixes behind one byte ("R"), and the most entities written ("A").
BENCHMARK_CAPTURE(BM_SearchOne, R, "R");
BENCHMARK_CAPTURE(BM_SearchOne, A, "A");
BENCHMARK_CAPTURE(BM_SearchOne, 3, "3");
BENCHMARK_CAPTURE(BM_SearchOne, B, "B");
BENCHMARK_CAPTURE(BM_SearchOne, DL1ABC, "DL1ABC");
// Ten characters that begin no prefix: nothing at all, and falls back through the largest lists.
BENCHMARK_CAPTURE(BM_SearchOne, miss_QQ, "QQ9QQQQQQQ");
BENCHMARK_CAPTURE(BM_SearchOne, miss_BY, "BY1ZZZZZZZ");
BENCHMARK_CAPTURE(BM_SearchOne, miss_RZ, "RZ9ZZZZZZZ");
BENCHMARK_CAPTURE(BM_SearchOne, miss_UA, "UA0ZZZZZZZ");
BENCHMARK_CAPTURE(BM_SearchOne, miss_LU, "LU9ZZZZZZZ");

}  // namespace
}  // namespace quorvane
