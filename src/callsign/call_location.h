// Where a call sign with '/' in it says its station works: the portable-call rules that both
// the cty engine and the dated engine read a call by. They only split and rewrite the call;
// what the data lists comes from the caller through CallDirectory, so each engine asks its own
// tables (the dated one at the time of the contact).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quorvane {

// Longer input is no call sign, and is never looked at.
inline constexpr std::size_t kMaxCallLength = 64;

// What the rules need to know of the data.
class CallDirectory {
 public:
  virtual ~CallDirectory() = default;
  // The length of the longest prefix of text that the data lists; 0 for none.
  virtual std::size_t LongestPrefixLength(std::string_view text) const = 0;
  // Whether the data lists text as a call of its own.
  virtual bool IsListedCall(std::string_view text) const = 0;
  // Whether text's longest prefix is one of the United States' islands or Alaska (KH, KL, KP)
  // while the data also knows the United States themselves.
  virtual bool IsUsIslandOrAlaska(std::string_view text) const = 0;
  // Whether the data marks text, a whole call, as an operation that counts for nothing.
  virtual bool IsInvalidOperation(std::string_view /*text*/) const { return false; }
  // Whether the data lists text, of the form PFX/X, as a prefix of its own (VQ9/A, FO/M).
  virtual bool IsListedSlashPrefix(std::string_view /*text*/) const { return false; }
  // Whether a call the data lists keeps its entity when it is signed with a call-area digit
  // (4L1QRQ/3 is 4L1QRQ's), unless the digit puts it in a district of the United States
  // (KC4AAA/4 is at home). Club Log's exceptions name an operation and the country it counts
  // for; the cty files' exact calls mostly carry a home station's zones, which the digit moves
  // away from.
  virtual bool ListedCallKeepsAreaDigit() const { return false; }
  // Whether text's longest prefix is the United States' own.
  virtual bool IsUnitedStates(std::string_view /*text*/) const { return false; }
};

// At most 64 characters make at most 32 parts between the '/'s.
struct CallParts {
  std::array<std::string_view, kMaxCallLength / 2 + 1> part;
  std::size_t count = 0;
  char areaDigit = 0;  // a trailing single digit: the call area the station works in
};

// The non-empty parts between the '/'s of a call of at most kMaxCallLength characters.
CallParts SplitCallParts(std::string_view call);

// Drops the endings that say how or where the station works, not in which entity (portable,
// mobile, low power, a number, ...) and takes a single digit among them as the call area.
void DropEndings(CallParts& parts);

// Of PFX/CALL or CALL/PFX the part not shaped like a call is the location; of two calls the
// shorter; of two as long the one the data knows the longer prefix of. Gives parts.count when
// there are no parts.
std::size_t ChooseLocationPart(const CallParts& parts, const CallDirectory& directory);

// Room for a location that the call-area digit rewrote.
using CallLocationBuffer = std::array<char, kMaxCallLength + 1>;

// The location with the call area put in: a US island or Alaska call with a digit is in that
// district of the mainland (KH6ABC/4 is K4), otherwise the digit takes the place of the call's
// number (W1AW/4 is W4AW, R11QRP/8 is R8QRP) or follows a prefix that has none. When the
// letters alone are no prefix of the data, the first digit belongs to the prefix and only the
// last digit is replaced (S53BB/3 is S53BB). The text may live in buffer.
std::string_view MoveToCallArea(std::string_view location, char areaDigit,
                                const CallDirectory& directory, CallLocationBuffer& buffer);

enum class CallLocationKind {
  kNone,              // nothing left to look up: the call is unresolved
  kListedCall,        // text is a call the data lists (3D2RR/P is 3D2RR)
  kInvalidOperation,  // text, the call without its endings, counts for nothing
  kSlashPrefix,       // text is a PFX/X prefix the data lists, which the call begins with
  kPrefix,            // text's longest prefix decides
};

struct CallLocation {
  CallLocationKind kind = CallLocationKind::kNone;
  std::string_view text;  // into the call or the buffer
};

// The steps above, in order, for a call that the caller has already failed to find as a whole
// (and that is not maritime or aeronautical mobile). A call without '/' is its own location.
CallLocation LocateCall(std::string_view call, const CallDirectory& directory,
                        CallLocationBuffer& buffer);

// A final /MM or /AM: a station at sea or in the air, in no entity.
enum class MobileKind { kNone, kMaritime, kAeronautical };
MobileKind MobileKindOf(std::string_view call);

// Whether an entity's primary prefix is that of a US island or Alaska (KH, KL, KP), whose
// holders sign a mainland district with a digit.
bool IsUsIslandOrAlaskaPrefix(std::string_view primaryPrefix);

}  // namespace quorvane
