// Fills the entity fields of one ADIF record from a resolver, and DISTANCE and BAND from its own
// locators and frequency, touching no other byte: fields the record lacks go just before its
// <EOR>, in that tag's case and with the record's own separator; a field it has is kept, or with
// overwrite has its length and data replaced where it stands.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "adif/adif_geo_fields.h"
#include "adif/adif_scan.h"
#include "adif/qso_resolver.h"
#include "geo/geo_position.h"

namespace quorvane {

// The fields the annotation may fill, as bits, in the order they are appended.
enum AdifTarget : unsigned {
  kTargetDxcc = 1u << 0,
  kTargetCountry = 1u << 1,
  kTargetCqZone = 1u << 2,
  kTargetItuZone = 1u << 3,
  kTargetContinent = 1u << 4,
  kTargetDistance = 1u << 5,
  kTargetBand = 1u << 6,
};
// The fields of the call's entity, filled when no list names others.
inline constexpr unsigned kEntityTargets = 0x1Fu;
// The fields the record's own locators and frequency give, whatever the call.
inline constexpr unsigned kGeoTargets = kTargetDistance | kTargetBand;

// "DXCC,cqz" and the like; false with the problem for an unknown name or an empty list.
bool ParseAdifTargets(std::string_view list, unsigned& targets, std::string& problem);

struct AnnotateOptions {
  unsigned targets = kEntityTargets;
  bool overwrite = false;
  // The station's place for DISTANCE in a record without MY_GRIDSQUARE.
  std::optional<GeoPosition> from;
};

// What became of the entity fields. kNothingToFill: resolved, but the answer has no value for
// any field asked for, and none of them is in the record. kConflict: the record's own DXCC (or,
// without one, its COUNTRY) names another entity than the call gives, so nothing is added to it
// (unless overwriting). kNotAsked: no entity field is asked for, and the call is not looked at.
enum class RecordOutcome {
  kNotAsked,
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
  GeoOutcome distance = GeoOutcome::kNotAsked;
  GeoOutcome band = GeoOutcome::kNotAsked;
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
  ~AdifAnnotator();

  // Appends the record, annotated or as it was, to out.
  RecordResult Annotate(const AdifRecord& record, std::string& out);

 private:
  QsoResolver& resolver_;
  AnnotateOptions options_;
  std::string call_;
  std::string error_;
  std::unique_ptr<DistanceCache> distances_;
};

}  // namespace quorvane
