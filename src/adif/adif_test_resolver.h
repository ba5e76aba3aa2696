// A resolver of a few calls, for the annotation's tests and fuzzer: what matters there is what
// is done with an answer, not where it comes from.
#pragma once

#include <string_view>

#include "adif/qso_resolver.h"

namespace quorvane {

class FakeQsoResolver final : public QsoResolver {
 public:
  QsoAnswer Resolve(std::string_view call, const QsoTime& time) override {
    lastTime = time;
    QsoAnswer answer;
    const auto entity = [&](int dxcc, std::string_view cq, std::string_view itu,
                            std::string_view continent) {
      answer = {QsoKind::kEntity, dxcc, cq, itu, continent};
    };
    if (call.size() >= 3 && call.substr(call.size() - 3) == "/MM") {
      answer.kind = QsoKind::kMaritimeMobile;
    } else if (call.size() >= 3 && call.substr(call.size() - 3) == "/AM") {
      answer.kind = QsoKind::kAeronauticalMobile;
    } else if (call == "PIRATE") {
      answer.kind = QsoKind::kInvalidOperation;
    } else if (call.substr(0, 1) == "W") {
      entity(291, "5", "8", "NA");
    } else if (call.substr(0, 2) == "DL") {
      entity(230, "14", "28", "EU");
    } else if (call.substr(0, 3) == "VP8") {
      entity(141, "13", "16", "SA");
    } else if (call.substr(0, 2) == "VE") {
      entity(1, "5", "", "NA");  // as Club Log answers: no ITU zone
    } else if (call == "CRAFTED") {
      entity(291, "5\x1b[2J", "91", "NA\r\n");  // what a crafted file may hold
    } else if (call == "NOENTITY") {
      entity(9999, "5", "8", "NA");
    }
    return answer;
  }
  QsoTime lastTime;
};

}  // namespace quorvane
