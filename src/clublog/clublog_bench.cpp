// The dated engine over Club Log's file of 12 April 2014: loading it (parse and tables), and
// resolving every call of Debian's MASTER.SCP at three times. Also a load of calls crafted to
// collide under an unkeyed hash, which must build as fast as ordinary ones.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clublog/clublog_resolver.h"

namespace quorvane {
namespace {

constexpr const char* kClublogFile = QUORVANE_SOURCE_DIR "/../shared/data/clublog-cty-20140412.xml";
constexpr const char* kMasterScp = "/usr/share/hamradio-files/MASTER.SCP";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

const std::string& FileText() {
  static const std::string text = ReadAll(kClublogFile);
  return text;
}

const ClublogData* Data() {
  static ClublogData data;
  static const bool loaded = [] {
    std::string error;
    return !FileText().empty() && ParseClublog(FileText(), data, error);
  }();
  return loaded ? &data : nullptr;
}

void BM_ClublogParse(benchmark::State& state) {
  if (Data() == nullptr) {
    state.SkipWithError("no clublog-cty-20140412.xml beside the source tree");
    return;
  }
  for (auto _ : state) {
    ClublogData data;
    std::string error;
    benchmark::DoNotOptimize(ParseClublog(FileText(), data, error));
  }
}
BENCHMARK(BM_ClublogParse)->Unit(benchmark::kMillisecond);

void BM_ClublogBuildTables(benchmark::State& state) {
  if (Data() == nullptr) {
    state.SkipWithError("no clublog-cty-20140412.xml beside the source tree");
    return;
  }
  for (auto _ : state) {
    ClublogResolver resolver(*Data());
    benchmark::DoNotOptimize(resolver);
  }
}
BENCHMARK(BM_ClublogBuildTables)->Unit(benchmark::kMillisecond);

void BM_ClublogResolveMasterScp(benchmark::State& state) {
  static const std::vector<std::string> calls = [] {
    std::vector<std::string> list;
    std::istringstream lines(ReadAll(kMasterScp));
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] != '#') list.push_back(line);
    }
    return list;
  }();
  if (Data() == nullptr || calls.empty()) {
    state.SkipWithError("no Club Log file or no MASTER.SCP");
    return;
  }
  const ClublogResolver resolver(*Data());
  // 1985-06-01, 1995-06-01 and 2014-01-01 12:00 UTC.
  const ClublogTime times[] = {486432000, 801964800, 1388577600};
  std::size_t resolved = 0;
  for (auto _ : state) {
    for (const ClublogTime time : times) {
      for (const std::string& call : calls)
        resolved += resolver.Resolve(call, time).kind == ClublogAnswerKind::kEntity;
    }
  }
  benchmark::DoNotOptimize(resolved);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 3 * calls.size()));
}
BENCHMARK(BM_ClublogResolveMasterScp)->Unit(benchmark::kMillisecond);

// Many calls that differ only in their last characters, where an attack on a weak hash starts,
// beside as many calls of random text: with a keyed hash both build alike.
std::vector<ClublogRecord> Records(std::size_t count, bool alike) {
  static std::vector<std::string> texts;
  texts.clear();
  texts.reserve(count);
  std::uint64_t random = 0x243F6A8885A308D3u;
  constexpr char kCodes[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (std::size_t i = 0; i < count; ++i) {
    std::string call = alike ? std::string("QQ0CRAFTEDCALL") : std::string();
    for (std::size_t n = i, k = 0; k < (alike ? 4 : 14); ++k) {
      if (alike) {
        call.push_back(kCodes[n % 36]);
        n /= 36;
      } else {
        random = random * 6364136223846793005u + 1442695040888963407u;
        call.push_back(kCodes[(random >> 33) % 36]);
      }
    }
    texts.push_back(call);
  }
  std::vector<ClublogRecord> records(count);
  for (std::size_t i = 0; i < count; ++i)
    records[i].call = texts[i];
  return records;
}

void BM_ClublogCallTable(benchmark::State& state) {
  const std::vector<ClublogRecord> records =
      Records(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    CallTable table(records);
    benchmark::DoNotOptimize(table);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records.size()));
}
BENCHMARK(BM_ClublogCallTable)
    ->ArgNames({"calls", "alike"})
    ->Args({300000, 0})
    ->Args({300000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
