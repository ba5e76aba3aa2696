// Arbitrary bytes as a call sign and as a contact time, resolved over the fixture; and the same
// bytes as Club Log data (packed or not). Data that loads reads as the document parser reads it
// (a comment in front sends a text there) and keeps the readers' promises: every record names
// its call and holds at some time, no call has more records than the bound, every text points
// into the loaded text, the packed form of a plain text loads to the same data, and its own
// calls resolve safely at any time. Data that does not load says why and is left alone.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "clublog/clublog_fields.h"
#include "clublog/clublog_gzip.h"
#include "clublog/clublog_resolver.h"
#include "clublog/clublog_test_data.h"

namespace {

const quorvane::ClublogData& TestData() {
  static const quorvane::ClublogData data = [] {
    quorvane::ClublogData parsed;
    std::string error;
    if (!quorvane::ParseClublog(quorvane::kClublogTestData, parsed, error)) std::abort();
    return parsed;
  }();
  return data;
}

void Check(const quorvane::ClublogAnswer& answer) {
  const bool entity = answer.kind == quorvane::ClublogAnswerKind::kEntity;
  if (entity != (answer.record != nullptr && answer.record->adif >= 0)) std::abort();
  (void)quorvane::NameOf(answer).size();
}

void ResolveAround(const quorvane::ClublogResolver& resolver, std::string_view call,
                   quorvane::ClublogTime time) {
  // Open ends are the extreme times themselves: step off them only inwards.
  const quorvane::ClublogTime before = time == quorvane::kOpenStart ? time : time - 1;
  const quorvane::ClublogTime after = time == quorvane::kOpenEnd ? time : time + 1;
  for (const quorvane::ClublogTime at :
       {time, before, after, quorvane::kOpenStart, quorvane::kOpenEnd})
    Check(resolver.Resolve(call, at));
}

void CheckInside(std::string_view text, std::string_view loaded) {
  if (!text.empty() &&
      (text.data() < loaded.data() || text.data() + text.size() > loaded.data() + loaded.size()))
    std::abort();
}

void CheckLoaded(const quorvane::ClublogData& data) {
  const auto* text = static_cast<const std::string*>(data.storage.get());
  if (text == nullptr) std::abort();
  CheckInside(data.date, *text);
  for (const quorvane::ClublogEntity& entity : data.entities) {
    if (entity.adif < 0) std::abort();
    for (const std::string_view field : {entity.name, entity.prefix, entity.cqZone,
                                         entity.continent, entity.latitude, entity.longitude})
      CheckInside(field, *text);
  }
  for (const auto* records :
       {&data.exceptions, &data.prefixes, &data.invalidOperations, &data.zoneExceptions}) {
    std::map<std::string_view, std::size_t> perCall;
    for (const quorvane::ClublogRecord& record : *records) {
      if (record.call.empty() || record.start > record.end ||
          ++perCall[record.call] > quorvane::kMaxRecordsPerCall)
        std::abort();
      for (const std::string_view field : {record.call, record.entity, record.cqZone,
                                           record.continent, record.latitude, record.longitude})
        CheckInside(field, *text);
    }
  }
}

bool SameData(const quorvane::ClublogData& a, const quorvane::ClublogData& b) {
  return a.date == b.date && a.entities == b.entities && a.exceptions == b.exceptions &&
         a.prefixes == b.prefixes && a.invalidOperations == b.invalidOperations &&
         a.zoneExceptions == b.zoneExceptions;
}

std::string Packed(std::string_view text) {
  uLongf size = compressBound(static_cast<uLong>(text.size())) + 32;
  std::string packed(size, '\0');
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    std::abort();
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) std::abort();
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const quorvane::ClublogResolver fixture(TestData());
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  quorvane::ClublogTime time = 0;
  if (!quorvane::ParseContactTime(input, time)) time = 1000000000;
  ResolveAround(fixture, input, time);

  quorvane::ClublogData data;
  data.date = "untouched";
  std::string error;
  if (!quorvane::ParseClublog(std::string(input), data, error)) {
    if (error.empty() || data.date != "untouched") std::abort();
    return 0;
  }
  CheckLoaded(data);
  if (!quorvane::IsGzip(input)) {
    quorvane::ClublogData parsed;
    if (!quorvane::ParseClublog("<!---->" + std::string(input), parsed, error) ||
        !SameData(parsed, data))
      std::abort();
    quorvane::ClublogData unpacked;
    if (!quorvane::ParseClublog(Packed(input), unpacked, error) || !SameData(unpacked, data))
      std::abort();
  }
  const quorvane::ClublogResolver own(data);
  for (const auto* records :
       {&data.exceptions, &data.prefixes, &data.invalidOperations, &data.zoneExceptions}) {
    for (const quorvane::ClublogRecord& record : *records) {
      ResolveAround(own, record.call, record.start);
      ResolveAround(own, record.call, record.end);
      ResolveAround(own, std::string(record.call) + "/P", record.start);
      ResolveAround(own, "W1AW/" + std::string(record.call) + "/7", record.end);
    }
  }
  return 0;
}
