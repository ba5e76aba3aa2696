#include "clublog/clublog_resolver.h"

#include <algorithm>

#include "callsign/keyed_hash.h"
#include "callsign/software_rules.h"

namespace quorvane {

std::size_t ClublogResolver::NumberHash::operator()(int number) const {
  return static_cast<std::size_t>(KeyedHash(static_cast<std::uint64_t>(number), HashSeed()));
}

// The portable rules ask the tables as they stood at the time of the contact.
class ClublogResolver::Directory final : public CallDirectory {
 public:
  Directory(const ClublogResolver& resolver, ClublogTime time) : resolver_(resolver), time_(time) {}
  std::size_t LongestPrefixLength(std::string_view text) const override {
    std::size_t length = 0;
    resolver_.FindLongestPrefix(text, time_, length);
    return length;
  }
  bool IsListedCall(std::string_view text) const override {
    return resolver_.exceptions_.FindAt(text, time_) != nullptr;
  }
  bool IsUsIslandOrAlaska(std::string_view text) const override {
    std::size_t length = 0;
    const ClublogRecord* own = resolver_.FindLongestPrefix(text, time_, length);
    if (own == nullptr || resolver_.FindLongestPrefix("K", time_, length) == nullptr) return false;
    const ClublogEntity* entity = resolver_.EntityOf(own->adif);
    if (entity == nullptr) return false;
    return IsUsIslandOrAlaskaPrefix(entity->prefix);
  }
  bool IsInvalidOperation(std::string_view text) const override {
    return resolver_.invalidOperations_.FindAt(text, time_) != nullptr;
  }
  bool IsListedSlashPrefix(std::string_view text) const override {
    return resolver_.slashPrefixes_->FindAt(text, time_) != nullptr;
  }
  bool ListedCallKeepsAreaDigit() const override { return true; }
  bool IsUnitedStates(std::string_view text) const override {
    std::size_t length = 0;
    const ClublogRecord* own = resolver_.FindLongestPrefix(text, time_, length);
    return own != nullptr && own->adif == kAdifUnitedStates;
  }

 private:
  const ClublogResolver& resolver_;
  ClublogTime time_;
};

ClublogResolver::ClublogResolver(const ClublogData& data)
    : exceptions_(data.exceptions),
      prefixes_(data.prefixes, true),
      invalidOperations_(data.invalidOperations),
      zoneExceptions_(data.zoneExceptions) {
  // The first entity of a number counts.
  for (const ClublogEntity& entity : data.entities) {
    if (entity.adif >= 0 && entity.adif < kDirectNumbers) {
      if (static_cast<std::size_t>(entity.adif) >= entityByNumber_.size())
        entityByNumber_.resize(static_cast<std::size_t>(entity.adif) + 1);
      if (entityByNumber_[static_cast<std::size_t>(entity.adif)] == nullptr)
        entityByNumber_[static_cast<std::size_t>(entity.adif)] = &entity;
    } else {
      entities_.try_emplace(entity.adif, &entity);
    }
  }
  for (const int adif : kSoftwareRuleEntities) {
    const ClublogEntity* entity = EntityOf(adif);
    if (entity == nullptr) continue;
    ClublogRecord& record = ruleRecords_[adif];
    record.call = entity->prefix;
    record.entity = entity->name;
    record.adif = adif;
    record.cqZone = entity->cqZone;
    record.continent = entity->continent;
    record.latitude = entity->latitude;
    record.longitude = entity->longitude;
  }
  for (const ClublogRecord& prefix : data.prefixes) {
    if (prefix.call.find('/') == std::string_view::npos) continue;
    std::string& text = slashPrefixTexts_.emplace_back(prefix.call);
    for (char& c : text) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    slashPrefixRecords_.push_back(prefix);
  }
  // The texts are all in place now, so the records can point into them.
  for (std::size_t i = 0; i < slashPrefixRecords_.size(); ++i)
    slashPrefixRecords_[i].call = slashPrefixTexts_[i];
  slashPrefixes_.emplace(slashPrefixRecords_);
}

const ClublogEntity* ClublogResolver::EntityOf(int adif) const {
  if (adif >= 0 && static_cast<std::size_t>(adif) < entityByNumber_.size())
    return entityByNumber_[static_cast<std::size_t>(adif)];
  if (adif >= 0 && adif < kDirectNumbers) return nullptr;
  const auto found = entities_.find(adif);
  return found == entities_.end() ? nullptr : found->second;
}

const ClublogRecord* ClublogResolver::FindLongestPrefix(std::string_view text, ClublogTime time,
                                                        std::size_t& length) const {
  return prefixes_.FindLongestAt(text, time, length);
}

void ClublogResolver::AnswerOf(const ClublogRecord* record, ClublogAnswer& answer) const {
  if (record == nullptr) return;
  if (record->adif < 0) {
    // Prefixes that Club Log marks as no entity at all.
    if (record->entity == "MARITIME MOBILE") {
      answer.kind = ClublogAnswerKind::kMaritimeMobile;
    } else if (record->entity == "AERONAUTICAL MOBILE") {
      answer.kind = ClublogAnswerKind::kAeronauticalMobile;
    } else {
      answer.kind = ClublogAnswerKind::kInvalidOperation;
      answer.record = record;
    }
    return;
  }
  answer.kind = ClublogAnswerKind::kEntity;
  answer.record = record;
  answer.entity = EntityOf(record->adif);
  answer.cqZone = record->cqZone;
}

ClublogAnswer ClublogResolver::Resolve(std::string_view call, ClublogTime time) const {
  // Made in place: every way out returns this one answer.
  ClublogAnswer answer;
  if (call.empty() || call.size() > kMaxCallLength) return answer;
  const CallKey key(call);
  if (invalidOperations_.FindAt(key, time) != nullptr) {
    answer.kind = ClublogAnswerKind::kInvalidOperation;
    return answer;
  }
  switch (MobileKindOf(call)) {
    case MobileKind::kMaritime:
      answer.kind = ClublogAnswerKind::kMaritimeMobile;
      return answer;
    case MobileKind::kAeronautical:
      answer.kind = ClublogAnswerKind::kAeronauticalMobile;
      return answer;
    case MobileKind::kNone:
      break;
  }

  // The record that decides, found first; the answer is made from it once.
  const ClublogRecord* decided = exceptions_.FindAt(key, time);
  bool listed = decided != nullptr;  // an exception for the call, or for its location, decided
  if (!listed) {
    CallLocationBuffer buffer;
    const CallLocation location = LocateCall(call, Directory(*this, time), buffer);
    std::size_t length = 0;
    const ClublogRecord* prefix = nullptr;
    switch (location.kind) {
      case CallLocationKind::kListedCall:
        decided = exceptions_.FindAt(location.text, time);
        listed = true;
        break;
      case CallLocationKind::kInvalidOperation:
        answer.kind = ClublogAnswerKind::kInvalidOperation;
        return answer;
      case CallLocationKind::kSlashPrefix:
        prefix = slashPrefixes_->FindAt(location.text, time);
        break;
      case CallLocationKind::kPrefix:
        prefix = FindLongestPrefix(location.text, time, length);
        break;
      case CallLocationKind::kNone:
        break;
    }
    if (location.kind != CallLocationKind::kListedCall) {
      const ClublogRecord* rule = RuleRecord(call, location, prefix, time);
      decided = rule != nullptr ? rule : prefix;
    }
  }
  AnswerOf(decided, answer);
  if (answer.kind == ClublogAnswerKind::kEntity) {
    if (const ClublogRecord* zone = zoneExceptions_.FindAt(key, time)) answer.cqZone = zone->cqZone;
    SetFlags(answer, listed, time);
  }
  return answer;
}

const ClublogRecord* ClublogResolver::RuleRecord(std::string_view call,
                                                 const CallLocation& location,
                                                 const ClublogRecord* prefix,
                                                 ClublogTime time) const {
  int adif = 0;
  // Until the islands took FT prefixes of their own, which the data lists, they were signed
  // from Reunion.
  if (time < kTaafRuleEnd) adif = TaafRuleEntity(call);
  if (adif == 0 && prefix != nullptr && location.kind == CallLocationKind::kPrefix) {
    // Only where the data answers with the bare prefix the rule refines; an exception for
    // the call has decided before.
    if (prefix->adif == kAdifGuantanamoBay) {
      adif = Kg4RuleEntity(location.text);
    } else if (prefix->adif == kAdifArgentina || prefix->adif == kAdifAntarctica) {
      adif = ArgentineAntarcticRuleEntity(location.text);
    }
  }
  if (adif == 0) return nullptr;
  const auto found = ruleRecords_.find(adif);
  return found == ruleRecords_.end() ? nullptr : &found->second;
}

void ClublogResolver::SetFlags(ClublogAnswer& answer, bool listed, ClublogTime time) const {
  const ClublogEntity* entity = answer.entity;
  if (entity == nullptr) return;
  answer.outsideEntityDates = time < entity->start || time > entity->end;
  answer.whitelistBlocked = entity->whitelist && time >= entity->whitelistStart && !listed;
}

std::string_view NameOf(const ClublogAnswer& answer) {
  switch (answer.kind) {
    case ClublogAnswerKind::kUnresolved:
    case ClublogAnswerKind::kInvalidOperation:
      return {};
    case ClublogAnswerKind::kMaritimeMobile:
      return kClublogMaritimeMobileName;
    case ClublogAnswerKind::kAeronauticalMobile:
      return kClublogAeronauticalMobileName;
    case ClublogAnswerKind::kEntity:
      break;
  }
  if (!answer.record->entity.empty()) return answer.record->entity;
  return answer.entity != nullptr ? answer.entity->name : std::string_view();
}

}  // namespace quorvane
