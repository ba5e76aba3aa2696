// What the annotation asks of a data source: the entity of a call at the time of a contact.
// quorvane-adif answers it from the public API's Data, whichever kind of data that holds.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorvane {

enum class QsoKind {
  kEntity,
  kMaritimeMobile,
  kAeronauticalMobile,
  kUnresolved,
  kInvalidOperation,  // an operation the data knows to be no valid one (pirate, unlicensed)
};

// The contact's UTC time from QSO_DATE and TIME_ON.
struct QsoTime {
  std::int32_t date = 0;          // YYYYMMDD; 0 when the record has no readable QSO_DATE
  std::int32_t secondOfDay = 0;   // 0 when TIME_ON is missing
  bool timeOnUnreadable = false;  // a TIME_ON that is no time of day (2561, 0660, "06:00")
};

struct QsoAnswer {
  QsoKind kind = QsoKind::kUnresolved;
  int dxcc = 0;  // ADIF's entity code, for kEntity
  // For kEntity; any may be empty where the data has no value (Club Log gives no ITU zone).
  // The views hold until the resolver's next answer.
  std::string_view cqZone;
  std::string_view ituZone;
  std::string_view continent;
  // Notes on a dated answer (kEntity): Club Log takes contacts with this whitelisted entity
  // only from calls it lists; the entity did not exist at the contact's time.
  bool whitelistBlocked = false;
  bool outsideEntityDates = false;
};

class QsoResolver {
 public:
  virtual ~QsoResolver() = default;
  // The call is in upper case, trimmed, not empty.
  virtual QsoAnswer Resolve(std::string_view call, const QsoTime& time) = 0;
};

}  // namespace quorvane
