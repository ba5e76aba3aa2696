// The ADIF reader and the annotation on arbitrary bytes: no crash, and for every log the reader
// accepts, taking out the fields the annotation added gives the log back byte for byte; with
// overwrite, the annotated log still reads as the same records with the same other fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "adif/adif_annotator.h"
#include "adif/adif_reader.h"
#include "adif/adif_test_resolver.h"

namespace {

using quorvane::AdifField;
using quorvane::AdifProblem;
using quorvane::AdifRecord;
using quorvane::AdifScan;

class Source final : public quorvane::ByteSource {
 public:
  Source(const std::string& text, std::size_t chunk) : text_(text), chunk_(chunk) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size, std::string&) override {
    std::size_t count = text_.size() - at_;
    if (count > size) count = size;
    if (count > chunk_) count = chunk_;
    text_.copy(buffer, count, at_);
    at_ += count;
    return static_cast<std::ptrdiff_t>(count);
  }

 private:
  const std::string& text_;
  std::size_t chunk_;
  std::size_t at_ = 0;
};

bool IsTarget(std::string_view name) {
  for (std::string_view target : {"DXCC", "COUNTRY", "CQZ", "ITUZ", "CONT", "DISTANCE", "BAND"}) {
    if (quorvane::AdifNameIs(name, target)) return true;
  }
  return false;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Pass {
  std::string out;
  std::vector<std::string> records;  // each record's bytes as read
  bool ok = false;
};

Pass Annotate(const std::string& log, std::size_t chunk, quorvane::AnnotateOptions options) {
  Pass pass;
  Source source(log, chunk);
  // Small reads keep the sanitizers from mapping a megabyte for every input.
  quorvane::AdifReader reader(source, 64);
  quorvane::FakeQsoResolver resolver;
  quorvane::AdifAnnotator annotator(resolver, options);
  std::string_view header;
  if (reader.ReadHeader(header) != quorvane::AdifReader::Step::kRecord) return pass;
  pass.out.append(header);
  AdifRecord record;
  for (;;) {
    const auto step = reader.Next(record);
    if (step == quorvane::AdifReader::Step::kError) return pass;
    if (step == quorvane::AdifReader::Step::kEnd) break;
    pass.records.emplace_back(record.bytes);
    annotator.Annotate(record, pass.out);
  }
  pass.out.append(reader.Trailer());
  pass.ok = true;
  return pass;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = 1 + bytes[0] % 16;
  const std::string log(reinterpret_cast<const char*>(bytes) + 1, size - 1);

  // Every field, DISTANCE from the record's own locators alone.
  quorvane::AnnotateOptions all;
  all.targets = quorvane::kEntityTargets | quorvane::kGeoTargets;
  const Pass plain = Annotate(log, chunk, all);
  // However the log is handed over, the reader sees the same thing.
  const Pass whole = Annotate(log, log.size() + 1, all);
  Check(plain.ok == whole.ok && plain.out == whole.out);
  if (!plain.ok) return 0;

  // Read the annotated log back: each record is the original with fields added before its
  // <EOR>, each followed by nothing but spacing; without them it is the original again.
  std::size_t headerLength = 0;
  AdifProblem problem;
  Check(quorvane::ScanAdifHeader(plain.out, true, headerLength, problem) == AdifScan::kDone);
  std::string restored = plain.out.substr(0, headerLength);
  std::string_view rest = std::string_view(plain.out).substr(headerLength);
  for (const std::string& original : plain.records) {
    AdifRecord own, annotated;
    Check(quorvane::ScanAdifRecord(original, true, own, problem) == AdifScan::kDone);
    Check(quorvane::ScanAdifRecord(rest, true, annotated, problem) == AdifScan::kDone);
    Check(annotated.fields.size() >= own.fields.size());
    std::string record(annotated.bytes);
    for (std::size_t i = annotated.fields.size(); i-- > own.fields.size();) {
      const AdifField& added = annotated.fields[i];
      Check(IsTarget(added.name));
      std::size_t end = added.end;
      while (end < annotated.eorBegin &&
             std::string_view(" \t\r\n\f\v").find(record[end]) != std::string_view::npos) {
        ++end;
      }
      record.erase(added.begin, end - added.begin);
    }
    Check(record == original);
    restored += record;
    rest.remove_prefix(annotated.bytes.size());
  }
  restored.append(rest);
  Check(restored == log);

  // With overwrite, fields are replaced or removed, never others touched; the station's place
  // stands in for a missing MY_GRIDSQUARE.
  quorvane::AnnotateOptions overwrite = all;
  overwrite.overwrite = true;
  overwrite.from = quorvane::GeoPosition{48.5, 9.0};
  const Pass replaced = Annotate(log, chunk, overwrite);
  Check(replaced.ok);
  const Pass again = Annotate(replaced.out, chunk, all);
  Check(again.ok && again.records.size() == plain.records.size());
  for (std::size_t r = 0; r < plain.records.size(); ++r) {
    AdifRecord before, after;
    Check(quorvane::ScanAdifRecord(plain.records[r], true, before, problem) == AdifScan::kDone);
    Check(quorvane::ScanAdifRecord(again.records[r], true, after, problem) == AdifScan::kDone);
    std::vector<std::string> kept[2];
    for (int side = 0; side < 2; ++side) {
      for (const AdifField& field : (side == 0 ? before : after).fields) {
        if (!IsTarget(field.name)) {
          kept[side].push_back(std::string(field.name) + ":" + std::string(field.data));
        }
      }
    }
    Check(kept[0] == kept[1]);
  }
  return 0;
}
