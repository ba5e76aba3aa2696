// Fills the entity fields of one ADIF record from a resolver, touching no other byte: fields the
// record lacks go just before its <EOR>, in that tag's case and with the record's own separator;
// a field it has is kept, or with overwrite has its length and data replaced where it stands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "adif/adif_reader.h"
#include "adif/qso_resolver.h"

namespace quorvane {

// The fields the annotation may fill, as bits, in the order they are appended.
enum AdifTarget : unsigned {
  kTargetDxcc = 1u << 0,
  kTargetCountry = 1u << 1,
  kTargetCqZone = 1u << 2,
  kTargetItuZone = 1u << 3,
  kTargetContinent = 1u << 4,
};
inline constexpr unsigned kAllTargets = 0x1Fu;

// "DXCC,cqz" and the like; false with the problem for an unknown name or an empty list.
bool ParseAdifTargets(std::string_view list, unsigned& targets, std::string& problem);

struct AnnotateOptions {
  unsigned targets = kAllTargets;
  bool overwrite = false;
};

// kNothingToFill: resolved, but the answer has no value for any field asked for, and none of
// them is in the record. kConflict: the record's own DXCC (or, without one, its COUNTRY) names
// another entity than the call gives, so nothing is added to it (unless overwriting).
enum class RecordOutcome {
  kFilled,
  kKept,
  kNothingToFill,
  kConflict,
  kUnresolved,
  kInvalidOperation,
  kNoCall
};

struct RecordResult {
  RecordOutcome outcome = RecordOutcome::kUnresolved;
  bool mobile = false;            // maritime or aeronautical mobile
  std::string_view call;          // the CALL field's data as written; empty when there is none
  std::string_view qsoDate;       // likewise
  bool whitelistBlocked = false;  // the answer's notes (QsoAnswer)
  bool outsideEntityDates = false;
};

class AdifAnnotator {
 public:
  // The resolver must outlive the annotator.
  AdifAnnotator(QsoResolver& resolver, AnnotateOptions options);

  // Appends the record, annotated or as it was, to out.
  RecordResult Annotate(const AdifRecord& record, std::string& out);

 private:
  QsoResolver& resolver_;
  AnnotateOptions options_;
  std::string call_;
};

}  // namespace quorvane
