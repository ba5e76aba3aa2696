// The resolver over Debian's cty data and the calls of its MASTER.SCP (hamradio-files): one
// resolution per call, and building the index.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cty/cty_resolver.h"

namespace quorvane {
namespace {

constexpr const char* kFiles = "/usr/share/hamradio-files/";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

const CtyData* LoadData(const char* name) {
  static CtyData csv;
  static CtyData dat;
  CtyData& data = std::string(name) == "cty.csv" ? csv : dat;
  std::string error;
  if (data.entities.empty() && !ParseCty(ReadAll(std::string(kFiles) + name), data, error))
    return nullptr;
  return &data;
}

const std::vector<std::string>& Calls() {
  static const std::vector<std::string> calls = [] {
    std::vector<std::string> list;
    std::istringstream lines(ReadAll(std::string(kFiles) + "MASTER.SCP"));
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] != '#') list.push_back(line);
    }
    return list;
  }();
  return calls;
}

void BM_CtyResolveMasterScp(benchmark::State& state, const char* file) {
  const CtyData* data = LoadData(file);
  if (data == nullptr || Calls().empty()) {
    state.SkipWithError("no hamradio-files data in /usr/share/hamradio-files");
    return;
  }
  const CtyResolver resolver(*data, false);
  std::size_t resolved = 0;
  for (auto _ : state) {
    for (const std::string& call : Calls())
      resolved += resolver.Resolve(call).kind != CtyAnswerKind::kUnresolved;
  }
  benchmark::DoNotOptimize(resolved);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Calls().size()));
}
BENCHMARK_CAPTURE(BM_CtyResolveMasterScp, csv, "cty.csv");
BENCHMARK_CAPTURE(BM_CtyResolveMasterScp, dat, "cty.dat");

void BM_CtyBuildIndex(benchmark::State& state) {
  const CtyData* data = LoadData("cty.csv");
  if (data == nullptr) {
    state.SkipWithError("no cty.csv in /usr/share/hamradio-files");
    return;
  }
  for (auto _ : state) {
    CtyResolver resolver(*data, false);
    benchmark::DoNotOptimize(resolver);
  }
}
BENCHMARK(BM_CtyBuildIndex);

}  // namespace
}  // namespace quorvane
