// The resolver over Debian's cty data and the calls of its MASTER.SCP (hamradio-files): one
// resolution per call, and building the index.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <memory>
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

// Ten-character prefixes that a multiplicative (Fibonacci) hash without a key sends to one
// slot of a table sized for them: a loader that hashes so would probe quadratically long. A
// keyed hash spreads them like any others, so both inputs below build in about the same time.
std::string TenCharacterPrefixes(std::size_t count, bool colliding) {
  int bits = 4;
  while ((std::size_t{1} << bits) < 2 * count)
    ++bits;
  constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15u;
  std::uint64_t inverse = kGolden;  // Newton's iteration for the inverse modulo 2^64
  for (int i = 0; i < 6; ++i)
    inverse *= 2 - kGolden * inverse;
  constexpr char kCodes[] = "?ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/";
  std::string text;
  std::uint64_t random = 0x243F6A8885A308D3u;
  for (std::uint64_t product = 0; text.size() < 11 * count;) {
    std::uint64_t key = 0;
    if (colliding) {
      // Every key whose product with the multiplier has its top bits zero lands in slot 0.
      key = ++product * inverse;
      if (product >> (64 - bits) != 0) break;
    } else {
      random = random * 6364136223846793005u + 1442695040888963407u;
      key = random >> 4;
    }
    char call[10];
    bool valid = key >> 60 == 0;
    for (int i = 9; valid && i >= 0; --i, key >>= 6) {
      const std::uint64_t code = key & 63;
      valid = code >= 1 && code <= 37;
      call[i] = kCodes[code];
    }
    if (!valid) continue;
    text.append(call, 10);
    text.push_back(' ');
  }
  return text;
}

void BM_CtyBuildIndexTenCharacterPrefixes(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const bool colliding = state.range(1) != 0;
  CtyData data;
  data.text = std::make_shared<const std::string>(TenCharacterPrefixes(count, colliding));
  CtyEntity& entity = data.entities.emplace_back();
  entity.name = "Crafted";
  entity.primaryPrefix = "Q";
  for (std::size_t at = 0; at + 10 <= data.text->size(); at += 11)
    entity.prefixes.push_back({std::string_view(*data.text).substr(at, 10), {}, false});
  for (auto _ : state) {
    CtyResolver resolver(data, false);
    benchmark::DoNotOptimize(resolver);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * entity.prefixes.size()));
}
BENCHMARK(BM_CtyBuildIndexTenCharacterPrefixes)
    ->ArgNames({"prefixes", "colliding"})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
