// Arbitrary bytes as a call sign, resolved with and without the WAE entities; and the same
// bytes as cty data, which, when they parse, must resolve calls just as safely.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cty/cty_resolver.h"
#include "cty/cty_test_data.h"

namespace {

const quorvane::CtyData& TestData() {
  static const quorvane::CtyData data = [] {
    quorvane::CtyData parsed;
    std::string error;
    if (!quorvane::ParseCty(quorvane::kCtyTestData, parsed, error)) std::abort();
    return parsed;
  }();
  return data;
}

void Check(const quorvane::CtyData& data, const quorvane::CtyAnswer& answer) {
  const bool entity = answer.kind == quorvane::CtyAnswerKind::kEntity;
  if (entity != (answer.entity != nullptr) || entity != (answer.match != nullptr)) std::abort();
  if (entity && (answer.entity < data.entities.data() ||
                 answer.entity >= data.entities.data() + data.entities.size()))
    std::abort();
  (void)quorvane::FieldsOf(answer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const quorvane::CtyResolver dxcc(TestData(), false);
  static const quorvane::CtyResolver wae(TestData(), true);
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  Check(TestData(), dxcc.Resolve(input));
  Check(TestData(), wae.Resolve(input));

  quorvane::CtyData data;
  std::string error;
  if (quorvane::ParseCty(std::string(input), data, error)) {
    const quorvane::CtyResolver own(data, true);
    for (const quorvane::CtyEntity& entity : data.entities) {
      for (const quorvane::CtyPrefix& prefix : entity.prefixes) {
        Check(data, own.Resolve(prefix.text));
        Check(data, own.Resolve(std::string(prefix.text) + "/P"));
        Check(data, own.Resolve("W1AW/" + std::string(prefix.text) + "/7"));
      }
    }
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
