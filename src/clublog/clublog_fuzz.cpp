// Arbitrary bytes as a call sign and as a contact time, resolved over the fixture; and the same
// bytes as Club Log data (packed or not), which, when they load, must resolve their own calls
// just as safely at any time, and read as the document parser reads them (a comment in front
// sends a text there).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const quorvane::ClublogResolver fixture(TestData());
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  quorvane::ClublogTime time = 0;
  if (!quorvane::ParseContactTime(input, time)) time = 1000000000;
  ResolveAround(fixture, input, time);

  quorvane::ClublogData data;
  std::string error;
  if (quorvane::ParseClublog(std::string(input), data, error)) {
    if (size < 2 || bytes[0] != 0x1F || bytes[1] != 0x8B) {
      quorvane::ClublogData parsed;
      if (!quorvane::ParseClublog("<!---->" + std::string(input), parsed, error) ||
          parsed.date != data.date || parsed.entities != data.entities ||
          parsed.exceptions != data.exceptions || parsed.prefixes != data.prefixes ||
          parsed.invalidOperations != data.invalidOperations ||
          parsed.zoneExceptions != data.zoneExceptions)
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
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
