#include "callsign/call_location.h"

#include <cstring>

#include "callsign/call_characters.h"
#include "text/short_bytes.h"

namespace quorvane {

namespace {

// Portable, mobile, low power, lighthouse, beacon, the US licence classes, and any longer word
// or number.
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

// The parts with '/' between them, in buffer.
std::string_view JoinParts(const CallParts& parts, CallLocationBuffer& buffer) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < parts.count; ++i) {
    if (i > 0) buffer[length++] = '/';
    std::memcpy(buffer.data() + length, parts.part[i].data(), parts.part[i].size());
    length += parts.part[i].size();
  }
  return std::string_view(buffer.data(), length);
}

}  // namespace

CallParts SplitCallParts(std::string_view call) {
  CallParts parts;
  if (call.size() > kMaxCallLength) return parts;
  for (std::size_t from = 0; from <= call.size();) {
    std::size_t to = call.find('/', from);
    if (to == std::string_view::npos) to = call.size();
    if (to > from) parts.part[parts.count++] = call.substr(from, to - from);
    from = to + 1;
  }
  return parts;
}

void DropEndings(CallParts& parts) {
  while (parts.count > 1) {
    const std::string_view last = parts.part[parts.count - 1];
    if (parts.areaDigit == 0 && last.size() == 1 && IsDigit(last[0])) {
      parts.areaDigit = last[0];
    } else if (!IsDroppedEnding(last)) {
      break;
    }
    --parts.count;
  }
}

std::size_t ChooseLocationPart(const CallParts& parts, const CallDirectory& directory) {
  const std::size_t count = parts.count;
  std::size_t best = count;
  bool bestCall = false;
  std::size_t bestMatch = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view part = parts.part[i];
    const std::size_t match = count > 1 ? directory.LongestPrefixLength(part) : 0;
    const bool callShaped = IsCallShaped(part);
    if (best < count) {
      if (callShaped != bestCall) {
        if (callShaped) continue;
      } else if (part.size() != parts.part[best].size()) {
        if (part.size() > parts.part[best].size()) continue;
      } else if (match <= bestMatch) {
        continue;
      }
    }
    best = i;
    bestCall = callShaped;
    bestMatch = match;
  }
  return best;
}

std::string_view MoveToCallArea(std::string_view location, char areaDigit,
                                const CallDirectory& directory, CallLocationBuffer& buffer) {
  if (areaDigit == 0) return location;
  if (directory.IsUsIslandOrAlaska(location)) {
    buffer[0] = 'K';
    buffer[1] = areaDigit;
    return std::string_view(buffer.data(), 2);
  }
  const std::size_t end = CallPrefixEnd(location);
  std::size_t at = end;
  while (at > 0 && !IsDigit(location[at - 1]))
    --at;
  // A number of two or more digits after letters that place the call by themselves is one
  // number (R11QRP, RW22QA, UE10RFF, SX65AP), which the digit replaces whole; where the letters
  // alone are no prefix, the first digit is part of the prefix (S53BB).
  std::size_t digits = at;
  while (digits > 0 && IsDigit(location[digits - 1]))
    --digits;
  if (at > digits + 1 && digits > 0 &&
      directory.LongestPrefixLength(location.substr(0, digits)) > 0) {
    buffer[digits] = areaDigit;
    std::memcpy(buffer.data(), location.data(), digits);
    std::memcpy(buffer.data() + digits + 1, location.data() + at, location.size() - at);
    return std::string_view(buffer.data(), digits + 1 + location.size() - at);
  }
  const bool insert = at == 0;
  if (insert) at = end + 1;
  std::memcpy(buffer.data(), location.data(), at - 1);
  buffer[at - 1] = areaDigit;
  const std::size_t tail = insert ? end : at;
  std::memcpy(buffer.data() + at, location.data() + tail, location.size() - tail);
  return std::string_view(buffer.data(), at + location.size() - tail);
}

CallLocation LocateCall(std::string_view call, const CallDirectory& directory,
                        CallLocationBuffer& buffer) {
  if (!HoldsAnyByte(call, '/')) return {CallLocationKind::kPrefix, call};
  CallParts parts = SplitCallParts(call);
  if (parts.count == 0) return {};
  // A call that begins PFX/X where the data lists PFX/X is at that place (VQ9/A/BC, FO/M/F6CTL),
  // unless the call without its endings is listed or invalid itself.
  std::string_view slashPrefix;
  if (parts.count > 1 && call.starts_with(parts.part[0]) && call[parts.part[0].size()] == '/') {
    const std::string_view candidate =
        call.substr(0, parts.part[0].size() + 1 + parts.part[1].size());
    if (candidate.ends_with(parts.part[1]) && directory.IsListedSlashPrefix(candidate))
      slashPrefix = candidate;
  }
  DropEndings(parts);

  // What is left may be a call the data lists (3D2RR/P is 3D2RR) or knows as an invalid
  // operation (3Y0PI/P in 2000).
  const std::string_view rest = JoinParts(parts, buffer);
  CallParts listedWithDigit;  // the listed call signed with a digit, when it may keep its entity
  if (rest != call) {
    if (directory.IsInvalidOperation(rest)) return {CallLocationKind::kInvalidOperation, rest};
    if (directory.IsListedCall(rest)) {
      if (parts.areaDigit == 0) return {CallLocationKind::kListedCall, rest};
      if (directory.ListedCallKeepsAreaDigit()) listedWithDigit = parts;
    }
  }
  if (!slashPrefix.empty()) return {CallLocationKind::kSlashPrefix, slashPrefix};

  // An ending between a call and a prefix says how the station works, not where: KH7XS/P/W4
  // is in W4. After a prefix a single letter says where instead (SV/A/DJ5CQ, VQ9/A/EC), and a
  // longer part after it is no prefix (OH1SDR/P/EU096 names an island group).
  if (parts.count == 3 && IsCallShaped(parts.part[0]) && IsDroppedEnding(parts.part[1]) &&
      !IsCallShaped(parts.part[2]) && parts.part[2].size() <= 4) {
    parts.part[1] = parts.part[2];
    parts.count = 2;
  }

  // A location the data does not know leaves the call unresolved: the station is not at home.
  const std::size_t best = ChooseLocationPart(parts, directory);
  if (best == parts.count) return {};
  const std::string_view moved =
      MoveToCallArea(parts.part[best], parts.areaDigit, directory, buffer);
  if (listedWithDigit.count > 0 && !directory.IsUnitedStates(moved))
    return {CallLocationKind::kListedCall, JoinParts(listedWithDigit, buffer)};
  return {CallLocationKind::kPrefix, moved};
}

MobileKind MobileKindOf(std::string_view call) {
  if (call.size() <= 3) return MobileKind::kNone;
  if (call.ends_with("/MM")) return MobileKind::kMaritime;
  if (call.ends_with("/AM")) return MobileKind::kAeronautical;
  return MobileKind::kNone;
}

bool IsUsIslandOrAlaskaPrefix(std::string_view primaryPrefix) {
  return primaryPrefix.starts_with("KH") || primaryPrefix.starts_with("KL") ||
         primaryPrefix.starts_with("KP");
}

}  // namespace quorvane
