#include "cty/cty_resolver.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "callsign/keyed_hash.h"
#include "callsign/software_rules.h"

namespace quorvane {

namespace {

// A packed key: six bits a character, 0 for none, so that every length has its own keys.
constexpr std::size_t kPackedLength = 10;

unsigned CharCode(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A') + 1;
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0') + 27;
  return c == '/' ? 37 : 0;
}

// The packed keys of the first one, two, ... characters of text, as far as they can be packed;
// gives how many.
std::size_t PackPrefixes(std::string_view text, std::uint64_t* keys) {
  std::uint64_t key = 0;
  std::size_t count = 0;
  for (; count < text.size() && count < kPackedLength; ++count) {
    const unsigned code = CharCode(text[count]);
    if (code == 0) break;
    key = key << 6 | code;
    keys[count] = key;
  }
  return count;
}

// cty.dat gives no entity numbers: the entities the software rules name, by the primary
// prefix the country files give them.
struct PrimaryPrefixOf {
  int adif;
  std::string_view prefix;
};
constexpr PrimaryPrefixOf kRuleEntityPrefixes[] = {
    {13, "CE9"},    {100, "LU"},    {105, "KG4"}, {238, "VP8/o"},
    {240, "VP8/s"}, {241, "VP8/h"}, {291, "K"},
};

// The entity's ADIF number, from cty.csv's column or, for cty.dat, its primary prefix; 0 for
// none known.
int AdifOf(const CtyEntity& entity) {
  int adif = 0;
  const std::string_view dxcc = entity.dxcc;
  if (!dxcc.empty()) {
    const auto [end, status] = std::from_chars(dxcc.data(), dxcc.data() + dxcc.size(), adif);
    return status == std::errc() && end == dxcc.data() + dxcc.size() ? adif : 0;
  }
  for (const PrimaryPrefixOf& known : kRuleEntityPrefixes) {
    if (known.prefix == entity.primaryPrefix) return known.adif;
  }
  return 0;
}

}  // namespace

CtyResolver::CtyResolver(const CtyData& data, bool wae) : seed_(HashSeed()) {
  std::size_t count[2] = {0, 0};
  for (const CtyEntity& entity : data.entities) {
    for (const CtyPrefix& prefix : entity.prefixes)
      ++count[prefix.exactCall];
  }
  for (int table = 0; table < 2; ++table) {
    slotBits_[table] = 4;
    while ((std::size_t{1} << slotBits_[table]) < 2 * count[table])
      ++slotBits_[table];
    slots_[table].resize(std::size_t{1} << slotBits_[table]);
  }
  matches_.reserve(count[0] + count[1]);
  // The first listing of a prefix or call wins, the WAE entity's when wae is set.
  if (wae) {
    for (const CtyEntity& entity : data.entities) {
      if (!entity.waeOnly) continue;
      for (const CtyPrefix& prefix : entity.prefixes)
        Add(entity, prefix);
    }
  }
  for (const CtyEntity& entity : data.entities) {
    if (entity.waeOnly) continue;
    for (const CtyPrefix& prefix : entity.prefixes)
      Add(entity, prefix);
  }
  std::size_t length = 0;
  const Match* us = FindLongestPrefix("K", length);
  if (us != nullptr) unitedStates_ = us->entity;
  for (const CtyEntity& entity : data.entities) {
    if (!entity.waeOnly) ruleEntities_.try_emplace(AdifOf(entity), &entity);
  }
}

const CtyEntity* CtyResolver::RuleEntity(std::string_view homeCall, const Match& found) const {
  if (found.prefix->exactCall) return nullptr;
  int adif = 0;
  switch (AdifOf(*found.entity)) {
    case kAdifGuantanamoBay:
      adif = Kg4RuleEntity(homeCall);
      break;
    case kAdifArgentina:
    case kAdifAntarctica:
      adif = ArgentineAntarcticRuleEntity(homeCall);
      break;
    default:
      return nullptr;
  }
  const auto entity = ruleEntities_.find(adif);
  return adif == 0 || entity == ruleEntities_.end() ? nullptr : entity->second;
}

void CtyResolver::Add(const CtyEntity& entity, const CtyPrefix& prefix) {
  const std::string_view text = prefix.text;
  if (!prefix.exactCall) longestPrefix_ = std::max(longestPrefix_, text.size());
  std::uint64_t keys[kPackedLength];
  if (text.size() > kPackedLength || PackPrefixes(text, keys) != text.size()) {
    (prefix.exactCall ? longExactCalls_ : longPrefixes_).try_emplace(text, Match{&entity, &prefix});
    return;
  }
  const std::uint64_t key = keys[text.size() - 1];
  std::vector<Slot>& slots = slots_[prefix.exactCall];
  const std::size_t mask = slots.size() - 1;
  for (std::size_t at = SlotOf(KeyedHash(key, seed_), slotBits_[prefix.exactCall]);;
       at = (at + 1) & mask) {
    if (slots[at].key == key) return;
    if (slots[at].key == 0) {
      slots[at] = {key, static_cast<std::uint32_t>(matches_.size())};
      matches_.push_back({&entity, &prefix});
      return;
    }
  }
}

const CtyResolver::Match* CtyResolver::FindPacked(std::uint64_t key, bool exactCall) const {
  const std::vector<Slot>& slots = slots_[exactCall];
  const std::size_t mask = slots.size() - 1;
  for (std::size_t at = SlotOf(KeyedHash(key, seed_), slotBits_[exactCall]);;
       at = (at + 1) & mask) {
    if (slots[at].key == key) return &matches_[slots[at].match];
    if (slots[at].key == 0) return nullptr;
  }
}

const CtyResolver::Match* CtyResolver::FindExact(std::string_view call) const {
  if (call.size() > kPackedLength) {
    const auto found = longExactCalls_.find(call);
    return found == longExactCalls_.end() ? nullptr : &found->second;
  }
  std::uint64_t keys[kPackedLength];
  if (call.empty() || PackPrefixes(call, keys) != call.size()) return nullptr;
  return FindPacked(keys[call.size() - 1], true);
}

const CtyResolver::Match* CtyResolver::FindLongestPrefix(std::string_view text,
                                                         std::size_t& length) const {
  text = text.substr(0, longestPrefix_);
  std::uint64_t keys[kPackedLength];
  const std::size_t packed = PackPrefixes(text, keys);
  if (packed == kPackedLength) {
    for (length = text.size(); length > kPackedLength; --length) {
      const auto found = longPrefixes_.find(text.substr(0, length));
      if (found != longPrefixes_.end()) return &found->second;
    }
  }
  for (length = packed; length > 0; --length) {
    if (const Match* found = FindPacked(keys[length - 1], false)) return found;
  }
  return nullptr;
}

CtyAnswer CtyResolver::Resolve(std::string_view call) const {
  if (call.empty() || call.size() > kMaxCallLength) return {};
  if (const Match* exact = FindExact(call)) {
    return {CtyAnswerKind::kEntity, exact->entity, exact->prefix};
  }
  // After the exact calls, which name some mobile stations' own entities (=N2NL/MM).
  switch (MobileKindOf(call)) {
    case MobileKind::kMaritime:
      return {CtyAnswerKind::kMaritimeMobile};
    case MobileKind::kAeronautical:
      return {CtyAnswerKind::kAeronauticalMobile};
    case MobileKind::kNone:
      break;
  }
  return ResolvePortable(call);
}

// The portable rules ask the resolver's own tables.
class CtyResolver::Directory final : public CallDirectory {
 public:
  explicit Directory(const CtyResolver& resolver) : resolver_(resolver) {}
  std::size_t LongestPrefixLength(std::string_view text) const override {
    std::size_t length = 0;
    resolver_.FindLongestPrefix(text, length);
    return length;
  }
  bool IsListedCall(std::string_view text) const override {
    return resolver_.FindExact(text) != nullptr;
  }
  bool IsUsIslandOrAlaska(std::string_view text) const override {
    std::size_t length = 0;
    const Match* own = resolver_.FindLongestPrefix(text, length);
    if (own == nullptr || resolver_.unitedStates_ == nullptr) return false;
    const std::string_view primary = own->entity->primaryPrefix;
    return IsUsIslandOrAlaskaPrefix(primary);
  }

 private:
  const CtyResolver& resolver_;
};

CtyAnswer CtyResolver::ResolvePortable(std::string_view call) const {
  CallLocationBuffer buffer;
  const CallLocation location = LocateCall(call, Directory(*this), buffer);
  const Match* found = nullptr;
  if (location.kind == CallLocationKind::kListedCall) {
    found = FindExact(location.text);
  } else if (location.kind == CallLocationKind::kPrefix) {
    std::size_t length = 0;
    found = FindLongestPrefix(location.text, length);
  }
  if (found == nullptr) return {};
  if (location.kind == CallLocationKind::kPrefix) {
    if (const CtyEntity* ruled = RuleEntity(location.text, *found)) {
      if (ruled != found->entity) return {CtyAnswerKind::kEntity, ruled, nullptr};
    }
  }
  return {CtyAnswerKind::kEntity, found->entity, found->prefix};
}

std::string_view NameOf(const CtyAnswer& answer) {
  switch (answer.kind) {
    case CtyAnswerKind::kUnresolved:
      return {};
    case CtyAnswerKind::kMaritimeMobile:
      return kMaritimeMobileName;
    case CtyAnswerKind::kAeronauticalMobile:
      return kAeronauticalMobileName;
    case CtyAnswerKind::kEntity:
      break;
  }
  return answer.entity->name;
}

CtyEntityFields FieldsOf(const CtyAnswer& answer) {
  if (answer.kind != CtyAnswerKind::kEntity) {
    CtyEntityFields details;
    details.name = NameOf(answer);
    return details;
  }
  const CtyEntity& entity = *answer.entity;
  CtyEntityFields details = entity;
  const CtyOverrides own = answer.match != nullptr ? OverridesOf(*answer.match) : CtyOverrides();
  auto pick = [](std::string_view override, std::string_view value) {
    return override.empty() ? value : override;
  };
  details.continent = pick(own.continent, entity.continent);
  details.cqZone = pick(own.cqZone, entity.cqZone);
  details.ituZone = pick(own.ituZone, entity.ituZone);
  details.latitude = pick(own.latitude, entity.latitude);
  details.longitude = pick(own.longitude, entity.longitude);
  details.utcOffset = pick(own.utcOffset, entity.utcOffset);
  return details;
}

}  // namespace quorvane
