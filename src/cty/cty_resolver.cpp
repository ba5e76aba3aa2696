#include "cty/cty_resolver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace quorvane {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

bool AllLetters(std::string_view text) {
  for (char c : text) {
    if (!IsLetter(c)) return false;
  }
  return true;
}
bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Endings that say how or where the station works, not in which entity: portable, mobile,
// low power, lighthouse, beacon, the US licence classes, and any longer word or number.
bool IsDroppedEnding(std::string_view part) {
  static constexpr std::array<std::string_view, 4> kKnown = {"LH", "AG", "AE", "KT"};
  if (part.size() == 1) return IsLetter(part[0]);
  if (AllLetters(part) && part.size() >= 3) return true;  // QRP, QRPP, LGT, BCN, ...
  if (AllDigits(part)) return true;                       // two or more digits
  for (std::string_view known : kKnown) {
    if (part == known) return true;
  }
  return false;
}

// A call sign has a digit with at least one letter after it: W1AW, 3D2RR, CE0Y. A prefix
// such as KH6 or VE ends before that.
bool IsCallShaped(std::string_view part) {
  if (part.size() < 3 || !IsLetter(part.back())) return false;
  for (char c : part) {
    if (!IsLetter(c) && !IsDigit(c)) return false;
  }
  for (std::size_t i = 0; i + 1 < part.size(); ++i) {
    if (IsDigit(part[i])) return true;
  }
  return false;
}

// Where a call's own prefix ends: an optional leading digit, the letters, then the digits
// (S53BB: S53, 3D2RR: 3D2, W1AW: W1).
std::size_t CallPrefixEnd(std::string_view call) {
  std::size_t i = 0;
  if (i < call.size() && IsDigit(call[i])) ++i;
  while (i < call.size() && IsLetter(call[i]))
    ++i;
  while (i < call.size() && IsDigit(call[i]))
    ++i;
  return i;
}

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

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

std::size_t Hash(std::uint64_t key, int bits) {
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - bits));
}

}  // namespace

CtyResolver::CtyResolver(const CtyData& data, bool wae) {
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
  for (std::size_t at = Hash(key, slotBits_[prefix.exactCall]);; at = (at + 1) & mask) {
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
  for (std::size_t at = Hash(key, slotBits_[exactCall]);; at = (at + 1) & mask) {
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
  if (call.size() > 3 && EndsWith(call, "/MM")) return {CtyAnswerKind::kMaritimeMobile};
  if (call.size() > 3 && EndsWith(call, "/AM")) return {CtyAnswerKind::kAeronauticalMobile};
  return ResolvePortable(call);
}

CtyAnswer CtyResolver::ResolvePortable(std::string_view call) const {
  std::size_t length = 0;
  // Most calls are plain: their longest prefix decides.
  if (call.find('/') == std::string_view::npos) {
    const Match* found = FindLongestPrefix(call, length);
    if (found == nullptr) return {};
    return {CtyAnswerKind::kEntity, found->entity, found->prefix};
  }

  // At most 64 characters make at most 32 parts between the '/'s.
  std::array<std::string_view, kMaxCallLength / 2 + 1> parts;
  std::size_t count = 0;
  for (std::size_t from = 0; from <= call.size();) {
    std::size_t to = call.find('/', from);
    if (to == std::string_view::npos) to = call.size();
    if (to > from) parts[count++] = call.substr(from, to - from);
    from = to + 1;
  }
  if (count == 0) return {};

  char areaDigit = 0;
  while (count > 1) {
    const std::string_view last = parts[count - 1];
    if (areaDigit == 0 && last.size() == 1 && IsDigit(last[0])) {
      areaDigit = last[0];
    } else if (!IsDroppedEnding(last)) {
      break;
    }
    --count;
  }

  // What is left may be an exact call of its own (3D2RR/P is 3D2RR).
  std::array<char, kMaxCallLength> joined;
  std::size_t joinedLength = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) joined[joinedLength++] = '/';
    std::memcpy(joined.data() + joinedLength, parts[i].data(), parts[i].size());
    joinedLength += parts[i].size();
  }
  const std::string_view rest(joined.data(), joinedLength);
  if (areaDigit == 0 && rest != call) {
    if (const Match* exact = FindExact(rest)) {
      return {CtyAnswerKind::kEntity, exact->entity, exact->prefix};
    }
  }

  // Of PFX/CALL or CALL/PFX the part not shaped like a call is the location; of two calls the
  // shorter; of two as long the one the data knows the longer prefix of. A location the data
  // does not know leaves the call unresolved: the station is not at home.
  std::size_t best = count;
  bool bestCall = false;
  std::size_t bestMatch = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t match = 0;
    if (count > 1) FindLongestPrefix(parts[i], match);
    const bool callShaped = IsCallShaped(parts[i]);
    if (best < count) {
      if (callShaped != bestCall) {
        if (callShaped) continue;
      } else if (parts[i].size() != parts[best].size()) {
        if (parts[i].size() > parts[best].size()) continue;
      } else if (match <= bestMatch) {
        continue;
      }
    }
    best = i;
    bestCall = callShaped;
    bestMatch = match;
  }
  if (best == count) return {};
  std::string_view target = parts[best];

  std::array<char, kMaxCallLength + 1> moved;
  if (areaDigit != 0) {
    std::size_t ownLength = 0;
    const Match* own = FindLongestPrefix(target, ownLength);
    if (own != nullptr && unitedStates_ != nullptr &&
        (StartsWith(own->entity->primaryPrefix, "KH") ||
         StartsWith(own->entity->primaryPrefix, "KL") ||
         StartsWith(own->entity->primaryPrefix, "KP"))) {
      // A call area of the United States, where the holder of a call of its islands or
      // Alaska signs the district they work in (KH6ABC/4 is in the fourth district).
      moved[0] = 'K';
      moved[1] = areaDigit;
      target = std::string_view(moved.data(), 2);
    } else {
      // The digit takes the place of the last digit of the call's prefix (S53BB/3 is S53BB,
      // W1AW/4 is W4AW), or follows a prefix that has none.
      const std::size_t end = CallPrefixEnd(target);
      std::size_t at = end;
      while (at > 0 && !IsDigit(target[at - 1]))
        --at;
      const bool insert = at == 0;
      if (insert) at = end + 1;
      std::memcpy(moved.data(), target.data(), at - 1);
      moved[at - 1] = areaDigit;
      const std::size_t tail = insert ? end : at;
      std::memcpy(moved.data() + at, target.data() + tail, target.size() - tail);
      target = std::string_view(moved.data(), at + target.size() - tail);
    }
  }

  const Match* found = FindLongestPrefix(target, length);
  if (found == nullptr) return {};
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

CtyDetails DetailsOf(const CtyAnswer& answer) {
  if (answer.kind != CtyAnswerKind::kEntity) {
    CtyDetails details;
    details.name = NameOf(answer);
    return details;
  }
  const CtyEntity& entity = *answer.entity;
  CtyDetails details = entity;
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
