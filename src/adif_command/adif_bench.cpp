// The reader alone, and the whole annotation over the shipped cty.csv, on a log of plain WSJT-X
// style records made here (the 100 MB figures against a peer come from bench/adif_race.sh).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "adif/adif_annotator.h"
#include "adif/adif_reader.h"
#include "adif_command/data_qso_resolver.h"
#include "api/data_source.h"
#include "testing/source_tree.h"

namespace quorvane {
namespace {

std::string MakeLog(int records) {
  static const char* const kCalls[] = {"K1ABC", "DL1XYZ", "JA1AA", "VK2DEF",  "G4ABC",
                                       "PY2XX", "UA9ABC", "ZS6AB", "N2NL/MM", "EA8/DL1ABC"};
  std::string log = "made for the benchmark\n<ADIF_VER:5>3.1.6\n<EOH>\n";
  for (int i = 0; i < records; ++i) {
    const std::string call = kCalls[i % 10];
    log += "<call:" + std::to_string(call.size()) + ">" + call +
           " <gridsquare:4>FN42 <mode:3>FT8 <rst_sent:3>-10 <rst_rcvd:3>-12 "
           "<qso_date:8>20240101 <time_on:6>120000 <band:3>20m <freq:9>14.074000 "
           "<station_callsign:5>W1AW <my_gridsquare:4>FN31 <eor>\n";
  }
  return log;
}

class StringSource final : public ByteSource {
 public:
  explicit StringSource(const std::string& text) : text_(text) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size, std::string&) override {
    const std::size_t count = std::min(size, text_.size() - at_);
    text_.copy(buffer, count, at_);
    at_ += count;
    return static_cast<std::ptrdiff_t>(count);
  }

 private:
  const std::string& text_;
  std::size_t at_ = 0;
};

void BM_ReadAdif(benchmark::State& state) {
  const std::string log = MakeLog(20000);
  for (auto _ : state) {
    StringSource source(log);
    AdifReader reader(source);
    std::string_view header;
    reader.ReadHeader(header);
    AdifRecord record;
    while (reader.Next(record) == AdifReader::Step::kRecord)
      benchmark::DoNotOptimize(record);
  }
  state.SetItemsProcessed(state.iterations() * 20000);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(log.size()));
}
BENCHMARK(BM_ReadAdif);

void BM_AnnotateWithCty(benchmark::State& state) {
  std::ifstream in(SourceTree() / "data" / "cty.csv", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CtyData data;
  std::string error;
  if (!ParseCty(std::move(text), data, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::unique_ptr<DataSource> cty = MakeCtySource(std::move(data));
  DataQsoResolver resolver(*cty);
  const std::string log = MakeLog(20000);
  std::string out;
  for (auto _ : state) {
    StringSource source(log);
    AdifReader reader(source);
    AdifAnnotator annotator(resolver, {});
    std::string_view header;
    reader.ReadHeader(header);
    AdifRecord record;
    out.clear();
    while (reader.Next(record) == AdifReader::Step::kRecord)
      annotator.Annotate(record, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 20000);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(log.size()));
}
BENCHMARK(BM_AnnotateWithCty);

}  // namespace
}  // namespace quorvane
