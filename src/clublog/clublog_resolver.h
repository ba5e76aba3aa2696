// Whole call signs to the entity Club Log's data gives them at the time of the contact: an
// invalid operation gives nothing, /MM and /AM the mobile answers, then an exception for the
// whole call, then the call's location part (the portable rules of the cty engine) against the
// prefixes valid then, longest first, refined by Club Log's software rules (software_rules.h)
// where the data answers with a bare prefix; a zone exception for the call sets the CQ zone.
// Deleted entities are answered like any other: a contact made while they existed counts for
// them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "callsign/call_location.h"
#include "clublog/call_table.h"
#include "clublog/clublog_data.h"

namespace quorvane {

enum class ClublogAnswerKind {
  kUnresolved,
  kInvalidOperation,  // the operation was not valid at that time: it counts for nothing
  kEntity,
  kMaritimeMobile,
  kAeronauticalMobile,
};

struct ClublogAnswer {
  ClublogAnswerKind kind = ClublogAnswerKind::kUnresolved;
  const ClublogRecord* record = nullptr;  // the exception or prefix that decided an entity
  const ClublogEntity* entity = nullptr;  // its entity, when the data lists that number
  std::string_view cqZone;                // the record's, or a zone exception's
  // The entity is whitelisted at that time and no exception lists this call for it: Club Log
  // would not take the contact until the operation is listed.
  bool whitelistBlocked = false;
  // The entity did not exist at that time; the answer is still the one the records give.
  bool outsideEntityDates = false;
};

inline constexpr std::string_view kClublogMaritimeMobileName = "Maritime Mobile";
inline constexpr std::string_view kClublogAeronauticalMobileName = "Aeronautical Mobile";

class ClublogResolver {
 public:
  // The data must outlive the resolver.
  explicit ClublogResolver(const ClublogData& data);

  // Total: any bytes give an answer. The call is taken as it is (upper case expected).
  ClublogAnswer Resolve(std::string_view call, ClublogTime time) const;

 private:
  class Directory;
  const ClublogRecord* FindLongestPrefix(std::string_view text, ClublogTime time,
                                         std::size_t& length) const;
  // The answer a record gives, made in answer (left as it is for none).
  void AnswerOf(const ClublogRecord* record, ClublogAnswer& answer) const;
  const ClublogEntity* EntityOf(int adif) const;
  // The record of the software rules' entity for a call that the records place by its
  // location, or null for none.
  const ClublogRecord* RuleRecord(std::string_view call, const CallLocation& location,
                                  const ClublogRecord* prefix, ClublogTime time) const;
  void SetFlags(ClublogAnswer& answer, bool listed, ClublogTime time) const;

  struct NumberHash {
    std::size_t operator()(int number) const;
  };
  CallTable exceptions_;
  CallTable prefixes_;
  CallTable invalidOperations_;
  CallTable zoneExceptions_;
  // The prefixes of the form PFX/X, in upper case: the data writes some of them in lower case
  // (FO/m), while calls come in upper case.
  std::vector<std::string> slashPrefixTexts_;
  std::vector<ClublogRecord> slashPrefixRecords_;
  std::optional<CallTable> slashPrefixes_;
  // Entities by number: the numbers DXCC uses in an array, any others a file gives in a map.
  static constexpr int kDirectNumbers = 4096;
  std::vector<const ClublogEntity*> entityByNumber_;
  std::unordered_map<int, const ClublogEntity*, NumberHash> entities_;
  // What the software rules answer, one record per entity they give, made from the entity.
  std::unordered_map<int, ClublogRecord, NumberHash> ruleRecords_;
};

// The entity's name as Club Log spells it, a mobile kind's, or empty.
std::string_view NameOf(const ClublogAnswer& answer);

}  // namespace quorvane
