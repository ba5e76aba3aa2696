#include "lookup_command/cty_command.h"

#include "platform/stream_text.h"

namespace quorvane {

namespace {

// cty files give longitude West-positive; the answers give it East-positive, as every map does.
std::string EastPositive(std::string_view westPositive) {
  if (westPositive.empty()) return {};
  if (westPositive.front() == '-') return std::string(westPositive.substr(1));
  if (westPositive.find_first_not_of("0.") == std::string_view::npos) {
    return std::string(westPositive);  // zero has no sign
  }
  return "-" + std::string(westPositive);
}

}  // namespace

void AppendCtyAnswer(const CtyResolver& resolver, std::string_view shownEntry,
                     std::string_view call, bool fields, std::string& out) {
  const CtyAnswer answer = resolver.Resolve(call);
  out.append(shownEntry);
  if (fields) {
    CtyEntityFields details = FieldsOf(answer);
    // A maritime or aeronautical mobile station is in no DXCC entity: ADIF's entity 0.
    if (answer.kind == CtyAnswerKind::kMaritimeMobile ||
        answer.kind == CtyAnswerKind::kAeronauticalMobile) {
      details.dxcc = "0";
    }
    const std::string longitude = EastPositive(details.longitude);
    for (std::string_view field :
         {details.primaryPrefix, details.name, details.dxcc, details.continent, details.cqZone,
          details.ituZone, details.latitude, std::string_view(longitude), details.utcOffset}) {
      out.push_back('\t');
      platform::AppendShownStreamText(out, field);
    }
  } else {
    out.push_back('\t');
    platform::AppendShownStreamText(out, NameOf(answer));
  }
  out.append(platform::kStreamLineEnd);
}

}  // namespace quorvane
