// The dated engine over Club Log's file (its file of 12 April 2014 for the figures quoted, named
// by QUORVANE_CLUBLOG_FILE): loading it (parse and tables), and resolving every call of Debian's
// MASTER.SCP at three times. Also a load of calls crafted to collide under an unkeyed hash,
// which must build as fast as ordinary ones.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "clublog/clublog_resolver.h"

namespace quorvane {
namespace {

constexpr const char* kMasterScp = "/usr/share/hamradio-files/MASTER.SCP";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Club Log's file, named by QUORVANE_CLUBLOG_FILE, read once: its text and its data, or why
// there are none.
struct ClublogFile {
  std::string text;
  ClublogData data;
  std::string error;  // empty when it loaded
};

const ClublogFile& File() {
  static const ClublogFile file = [] {
    ClublogFile read;
    const char* const path = std::getenv("QUORVANE_CLUBLOG_FILE");
    if (path == nullptr || *path == '\0') {
      read.error = "no Club Log file: set QUORVANE_CLUBLOG_FILE to Club Log's cty.xml";
    } else if (ReadClublogFile(path, read.data, read.error)) {
      read.text = ReadAll(path);
    } else {
      read.error = "QUORVANE_CLUBLOG_FILE: " + read.error;
    }
    return read;
  }();
  return file;
}

// Whether the file loaded; if not, the benchmark is skipped with the reason.
bool Loaded(benchmark::State& state) {
  if (File().error.empty()) return true;
  state.SkipWithError(File().error.c_str());
  return false;
}

void BM_ClublogParse(benchmark::State& state) {
  if (!Loaded(state)) return;
  for (auto _ : state) {
    ClublogData data;
    std::string error;
    benchmark::DoNotOptimize(ParseClublog(File().text, data, error));
  }
}
BENCHMARK(BM_ClublogParse)->Unit(benchmark::kMillisecond);

void BM_ClublogBuildTables(benchmark::State& state) {
  if (!Loaded(state)) return;
  for (auto _ : state) {
    ClublogResolver resolver(File().data);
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
  if (!Loaded(state)) return;
  if (calls.empty()) {
    state.SkipWithError("no MASTER.SCP");
    return;
  }
  const ClublogResolver resolver(File().data);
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
