// The public API over the calls of Debian's MASTER.SCP (hamradio-files): what an answer costs
// through Data::Resolve (the call's text rule, the copy into Entity) beside the engine alone,
// for the cty data and for Club Log's dated data (the file QUORVANE_CLUBLOG_FILE names).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "quorvane/data.h"

namespace quorvane {
namespace {

const std::vector<std::string>& Calls() {
  static const std::vector<std::string> calls = [] {
    std::vector<std::string> list;
    std::ifstream in("/usr/share/hamradio-files/MASTER.SCP", std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] != '#') list.push_back(line);
    }
    return list;
  }();
  return calls;
}

void BM_ApiResolveMasterScp(benchmark::State& state, const char* path, const char* when) {
  std::string error;
  const std::unique_ptr<Data> data = Data::Open(path, error);
  std::int64_t time = 0;
  if (!data || Calls().empty() || !ParseTime(when, time)) {
    state.SkipWithError(("no data: " + error).c_str());
    return;
  }
  std::size_t resolved = 0;
  Entity entity;
  for (auto _ : state) {
    for (const std::string& call : Calls()) {
      data->Resolve(call, time, entity);
      resolved += entity.kind != EntityKind::kUnresolved;
    }
  }
  benchmark::DoNotOptimize(resolved);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Calls().size()));
}
BENCHMARK_CAPTURE(BM_ApiResolveMasterScp, cty_csv, "/usr/share/hamradio-files/cty.csv",
                  "2026-01-01");

// Club Log's file is no part of the tree: the figures quoted are for its file of 12 April 2014.
void BM_ApiResolveMasterScpClublog(benchmark::State& state) {
  const char* const path = std::getenv("QUORVANE_CLUBLOG_FILE");
  if (path == nullptr || *path == '\0') {
    state.SkipWithError("no Club Log file: set QUORVANE_CLUBLOG_FILE to Club Log's cty.xml");
    return;
  }
  BM_ApiResolveMasterScp(state, path, "2014-01-01T12:00");
}
BENCHMARK(BM_ApiResolveMasterScpClublog);

}  // namespace
}  // namespace quorvane
