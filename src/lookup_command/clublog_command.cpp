#include "lookup_command/clublog_command.h"

#include <utility>

#include "platform/stream_text.h"

namespace quorvane {

bool AppendClublogAnswer(const ClublogResolver& resolver, std::string_view line,
                         std::string_view call, std::string_view when, ClublogTime defaultTime,
                         std::string_view defaultWhen, bool fields, std::string& out) {
  ClublogTime time = defaultTime;
  const bool known = when.empty() || ParseContactTime(when, time);
  const ClublogAnswer answer = known ? resolver.Resolve(call, time) : ClublogAnswer();
  out.append(line);
  if (!fields) {
    out.push_back('\t');
    platform::AppendShownStreamText(out, NameOf(answer));
    out.append(platform::kStreamLineEnd);
    return known;
  }
  if (!defaultWhen.empty()) {
    out.push_back('\t');
    platform::AppendShownStreamText(out, defaultWhen);
  }
  std::string dxcc;
  std::string_view primaryPrefix, continent, latitude, longitude;
  if (answer.kind == ClublogAnswerKind::kEntity) {
    dxcc = std::to_string(answer.record->adif);
    if (answer.entity != nullptr) primaryPrefix = answer.entity->prefix;
    continent = answer.record->continent;
    latitude = answer.record->latitude;
    longitude = answer.record->longitude;
  } else if (answer.kind != ClublogAnswerKind::kUnresolved &&
             answer.kind != ClublogAnswerKind::kInvalidOperation) {
    dxcc = "0";  // maritime and aeronautical mobile count for no entity
  }
  for (std::string_view field :
       {primaryPrefix, NameOf(answer), std::string_view(dxcc), continent, answer.cqZone,
        std::string_view(), latitude, longitude, std::string_view()}) {
    out.push_back('\t');
    platform::AppendShownStreamText(out, field);
  }
  out.append(platform::kStreamLineEnd);
  return known;
}

}  // namespace quorvane
