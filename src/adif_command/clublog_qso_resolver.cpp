#include "adif_command/clublog_qso_resolver.h"

#include <string>

#include "clublog/clublog_time.h"

namespace quorvane {

QsoAnswer ClublogQsoResolver::Resolve(std::string_view call, const QsoTime& time) {
  QsoAnswer answer;
  ClublogTime when = 0;
  if (time.date <= 0 || time.timeOnUnreadable ||
      !ParseContactTime(std::to_string(time.date), when)) {
    return answer;
  }
  const ClublogAnswer found = resolver_.Resolve(call, when + time.secondOfDay);
  switch (found.kind) {
    case ClublogAnswerKind::kUnresolved:
      return answer;
    case ClublogAnswerKind::kInvalidOperation:
      answer.kind = QsoKind::kInvalidOperation;
      return answer;
    case ClublogAnswerKind::kMaritimeMobile:
      answer.kind = QsoKind::kMaritimeMobile;
      return answer;
    case ClublogAnswerKind::kAeronauticalMobile:
      answer.kind = QsoKind::kAeronauticalMobile;
      return answer;
    case ClublogAnswerKind::kEntity:
      break;
  }
  // The entity code comes from the data's own number, never from a name.
  if (found.record == nullptr || found.record->adif <= 0) return answer;
  answer.kind = QsoKind::kEntity;
  answer.dxcc = found.record->adif;
  answer.cqZone = found.cqZone;
  answer.continent = found.record->continent;
  answer.whitelistBlocked = found.whitelistBlocked;
  answer.outsideEntityDates = found.outsideEntityDates;
  return answer;
}

}  // namespace quorvane
