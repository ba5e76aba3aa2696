// Loading the shipped data/Prefix.txt: the time of one load, and the heap it leaves in the
// table's cells beyond the empty table.
#if defined(__GLIBC__) || defined(__linux__)
#include <malloc.h>
#endif

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "lookup/prefix_loader.h"
#include "lookup/recording_lookup_output.h"

namespace quorvane {
namespace {

// Bytes of heap in use; 0 where the C library cannot tell.
double HeapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  return static_cast<double>(mallinfo2().uordblks);
#else
  return 0;
#endif
}

void BM_LoadShippedPrefixFile(benchmark::State& state) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::path(QUORVANE_SOURCE_DIR) / "data");
  SilentOutput output;
  double heap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto table = std::make_unique<PrefixTable>();
    const double before = HeapInUse();
    state.ResumeTiming();

    const Text result = LoadPrefixTable(*table, output);
    benchmark::DoNotOptimize(result);

    state.PauseTiming();
    heap = HeapInUse() - before;
    if (!result.empty()) state.SkipWithError(result.c_str());
    table.reset();
    state.ResumeTiming();
  }
  state.counters["heap_beyond_table"] =
      benchmark::Counter(heap, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
  std::filesystem::current_path(previous);
}

BENCHMARK(BM_LoadShippedPrefixFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvane
