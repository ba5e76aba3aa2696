#include "clublog/clublog_resolver.h"

#include <algorithm>

#include "callsign/keyed_hash.h"

namespace quorvane {

namespace {

ClublogAnswer AnswerOfKind(ClublogAnswerKind kind, const ClublogRecord* record = nullptr) {
  ClublogAnswer answer;
  answer.kind = kind;
  answer.record = record;
  return answer;
}

}  // namespace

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

 private:
  const ClublogResolver& resolver_;
  ClublogTime time_;
};

ClublogResolver::ClublogResolver(const ClublogData& data)
    : exceptions_(data.exceptions),
      prefixes_(data.prefixes),
      invalidOperations_(data.invalidOperations),
      zoneExceptions_(data.zoneExceptions) {
  entities_.reserve(data.entities.size());
  for (const ClublogEntity& entity : data.entities)
    entities_.try_emplace(entity.adif, &entity);
}

const ClublogEntity* ClublogResolver::EntityOf(int adif) const {
  const auto found = entities_.find(adif);
  return found == entities_.end() ? nullptr : found->second;
}

const ClublogRecord* ClublogResolver::FindLongestPrefix(std::string_view text, ClublogTime time,
                                                        std::size_t& length) const {
  for (length = std::min(text.size(), prefixes_.LongestCall()); length > 0; --length) {
    if (const ClublogRecord* found = prefixes_.FindAt(text.substr(0, length), time)) return found;
  }
  return nullptr;
}

ClublogAnswer ClublogResolver::AnswerOf(const ClublogRecord* record) const {
  if (record == nullptr) return {};
  if (record->adif < 0) {
    // Prefixes that Club Log marks as no entity at all.
    if (record->entity == "MARITIME MOBILE")
      return AnswerOfKind(ClublogAnswerKind::kMaritimeMobile);
    if (record->entity == "AERONAUTICAL MOBILE")
      return AnswerOfKind(ClublogAnswerKind::kAeronauticalMobile);
    return AnswerOfKind(ClublogAnswerKind::kInvalidOperation, record);
  }
  return {ClublogAnswerKind::kEntity, record, EntityOf(record->adif), record->cqZone};
}

ClublogAnswer ClublogResolver::Resolve(std::string_view call, ClublogTime time) const {
  if (call.empty() || call.size() > kMaxCallLength) return {};
  if (invalidOperations_.FindAt(call, time) != nullptr)
    return AnswerOfKind(ClublogAnswerKind::kInvalidOperation);
  switch (MobileKindOf(call)) {
    case MobileKind::kMaritime:
      return AnswerOfKind(ClublogAnswerKind::kMaritimeMobile);
    case MobileKind::kAeronautical:
      return AnswerOfKind(ClublogAnswerKind::kAeronauticalMobile);
    case MobileKind::kNone:
      break;
  }

  ClublogAnswer answer;
  if (const ClublogRecord* exception = exceptions_.FindAt(call, time)) {
    answer = AnswerOf(exception);
  } else {
    CallLocationBuffer buffer;
    const CallLocation location = LocateCall(call, Directory(*this, time), buffer);
    std::size_t length = 0;
    if (location.kind == CallLocationKind::kListedCall) {
      answer = AnswerOf(exceptions_.FindAt(location.text, time));
    } else if (location.kind == CallLocationKind::kPrefix) {
      answer = AnswerOf(FindLongestPrefix(location.text, time, length));
    }
  }
  if (answer.kind == ClublogAnswerKind::kEntity) {
    if (const ClublogRecord* zone = zoneExceptions_.FindAt(call, time))
      answer.cqZone = zone->cqZone;
  }
  return answer;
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
