// The ADIF reader fed by a slow pipe: an 8 MiB header and an 8 MiB record handed over 4 KiB at
// a time, as a pipe written in small pieces gives them. The time should be that of one pass
// over the bytes, whatever the size of the reads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "adif/adif_reader.h"

namespace quorvane {
namespace {

class PieceSource final : public ByteSource {
 public:
  PieceSource(const std::string& text, std::size_t piece) : text_(text), piece_(piece) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size, std::string&) override {
    const std::size_t count = std::min({size, piece_, text_.size() - at_});
    text_.copy(buffer, count, at_);
    at_ += count;
    return static_cast<std::ptrdiff_t>(count);
  }

 private:
  const std::string& text_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

constexpr std::size_t kBig = kMaxAdifRecordBytes - 4096;

void ReadLog(benchmark::State& state, const std::string& log) {
  for (auto _ : state) {
    PieceSource source(log, static_cast<std::size_t>(state.range(0)));
    AdifReader reader(source);
    std::string_view header;
    AdifRecord record;
    bool ok = reader.ReadHeader(header) == AdifReader::Step::kRecord;
    while (ok && reader.Next(record) == AdifReader::Step::kRecord) {
    }
    if (!ok || !reader.Error().empty()) state.SkipWithError(reader.Error().c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.size()));
}

// Free text: the header is scanned for its <EOH> as it arrives.
void BM_AdifBigHeader(benchmark::State& state) {
  static const std::string log = std::string(kBig, 'h') + "<EOH><CALL:4>W1AW<EOR>\n";
  ReadLog(state, log);
}
BENCHMARK(BM_AdifBigHeader)->Arg(4096)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Many short fields and gaps: the record is scanned for its <EOR> as it arrives.
void BM_AdifBigRecord(benchmark::State& state) {
  static const std::string log = [] {
    std::string text = "<EOH>\n";
    while (text.size() < kBig)
      text += "<APP_X_N:3>abc ";
    return text + "<CALL:4>W1AW<EOR>\n";
  }();
  ReadLog(state, log);
}
BENCHMARK(BM_AdifBigRecord)->Arg(4096)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvane
