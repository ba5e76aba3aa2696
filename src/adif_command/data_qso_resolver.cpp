#include "adif_command/data_qso_resolver.h"

#include <cstdint>
#include <string>

#include "clublog/clublog_time.h"

namespace quorvane {

QsoAnswer DataQsoResolver::Resolve(std::string_view call, const QsoTime& time) {
  QsoAnswer answer;
  std::int64_t when = 0;
  if (dated_) {
    if (time.date <= 0 || time.timeOnUnreadable ||
        !ParseContactTime(std::to_string(time.date), when)) {
      return answer;
    }
    when += time.secondOfDay;
  }
  const Entity& entity = data_.ResolveAsWritten(call, when, entity_, &texts_);
  switch (entity.kind) {
    case EntityKind::kUnresolved:
      return answer;
    case EntityKind::kInvalidOperation:
      answer.kind = QsoKind::kInvalidOperation;
      return answer;
    case EntityKind::kMaritimeMobile:
      answer.kind = QsoKind::kMaritimeMobile;
      return answer;
    case EntityKind::kAeronauticalMobile:
      answer.kind = QsoKind::kAeronauticalMobile;
      return answer;
    case EntityKind::kEntity:
      break;
  }
  // The entity code comes from the data's own number, never from a name: an entity without one
  // (cty.dat's) cannot be written as ADIF.
  if (entity.dxcc <= 0) return answer;
  answer.kind = QsoKind::kEntity;
  answer.dxcc = entity.dxcc;
  answer.cqZone = texts_.cqZone;
  answer.ituZone = texts_.ituZone;
  answer.continent = texts_.continent;
  answer.whitelistBlocked = entity.whitelistBlocked;
  answer.outsideEntityDates = entity.outsideEntityDates;
  return answer;
}

}  // namespace quorvane
