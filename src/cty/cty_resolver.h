// Whole call signs to the entity the cty data gives them, the way cty-based loggers read a
// call: exact calls first, then maritime and aeronautical mobile, then the portable forms
// (PFX/CALL, CALL/PFX, CALL/digit, CALL/P and the like), then the longest prefix, refined by
// the published software rules (software_rules.h) where the data gives a bare prefix.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "callsign/call_location.h"
#include "callsign/keyed_hash.h"
#include "cty/cty_data.h"

namespace quorvane {

enum class CtyAnswerKind { kUnresolved, kEntity, kMaritimeMobile, kAeronauticalMobile };

struct CtyAnswer {
  CtyAnswerKind kind = CtyAnswerKind::kUnresolved;
  const CtyEntity* entity = nullptr;  // set for kEntity
  const CtyPrefix* match = nullptr;   // the prefix or exact call that decided it
};

inline constexpr std::string_view kMaritimeMobileName = "Maritime Mobile";
inline constexpr std::string_view kAeronauticalMobileName = "Aeronautical Mobile";

class CtyResolver {
 public:
  // The data must outlive the resolver. Entities that count only for the WAE award are left
  // out unless wae is set; then they win over the DXCC entity that shares their prefixes.
  CtyResolver(const CtyData& data, bool wae);

  // Total: any bytes give an answer. The call is taken as it is (upper case expected).
  CtyAnswer Resolve(std::string_view call) const;

 private:
  class Directory;
  struct Match {
    const CtyEntity* entity;
    const CtyPrefix* prefix;
  };
  const Match* FindExact(std::string_view call) const;
  // The longest prefix of text that the data lists; its length goes to length (0: none).
  const Match* FindLongestPrefix(std::string_view text, std::size_t& length) const;
  CtyAnswer ResolvePortable(std::string_view call) const;
  // The entity a software rule gives a home call that a prefix (not an exact call) placed in
  // found's entity, or nullptr.
  const CtyEntity* RuleEntity(std::string_view homeCall, const Match& found) const;
  void Add(const CtyEntity& entity, const CtyPrefix& prefix);
  const Match* FindPacked(std::uint64_t key, bool exactCall) const;

  // Prefixes and calls of up to ten characters, six bits a character in one number, in two
  // open-addressing tables (key 0: a free slot), so that a lookup hashes one number and most
  // often reads one slot, and the prefixes' table, read up to five times a call, stays small
  // beside the exact calls'; the few longer ones in maps. Every hash is keyed (keyed_hash.h).
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t match = 0;
  };
  std::vector<Match> matches_;
  std::vector<Slot> slots_[2];  // [0] prefixes, [1] exact calls
  int slotBits_[2] = {0, 0};
  std::uint64_t seed_;
  std::unordered_map<std::string_view, Match, KeyedTextHash> longExactCalls_;
  std::unordered_map<std::string_view, Match, KeyedTextHash> longPrefixes_;
  std::size_t longestPrefix_ = 0;
  const CtyEntity* unitedStates_ = nullptr;
  std::unordered_map<int, const CtyEntity*> ruleEntities_;  // by ADIF number
};

// The answer's entity fields with the matching prefix's or call's own overrides applied; every
// text but the name empty for an answer that is no entity.
CtyEntityFields FieldsOf(const CtyAnswer& answer);
// Just the name of the answer: the entity's, a mobile kind's, or empty.
std::string_view NameOf(const CtyAnswer& answer);

}  // namespace quorvane
