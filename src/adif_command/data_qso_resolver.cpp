#include "adif_command/cty_qso_resolver.h"

#include <charconv>

namespace quorvane {

QsoAnswer CtyQsoResolver::Resolve(std::string_view call, const QsoTime& /*time*/) {
  const CtyAnswer found = resolver_.Resolve(call);
  QsoAnswer answer;
  switch (found.kind) {
    case CtyAnswerKind::kMaritimeMobile:
      answer.kind = QsoKind::kMaritimeMobile;
      return answer;
    case CtyAnswerKind::kAeronauticalMobile:
      answer.kind = QsoKind::kAeronauticalMobile;
      return answer;
    case CtyAnswerKind::kUnresolved:
      return answer;
    case CtyAnswerKind::kEntity:
      break;
  }
  const CtyEntityFields details = FieldsOf(found);
  // An entity without a number (cty.dat's) cannot be written as ADIF: no guessing from names.
  const char* end = details.dxcc.data() + details.dxcc.size();
  if (details.dxcc.empty() || std::from_chars(details.dxcc.data(), end, answer.dxcc).ptr != end ||
      answer.dxcc <= 0) {
    answer.dxcc = 0;
    return answer;
  }
  answer.kind = QsoKind::kEntity;
  answer.cqZone = details.cqZone;
  answer.ituZone = details.ituZone;
  answer.continent = details.continent;
  return answer;
}

}  // namespace quorvane
