// The values a cty file's fields may hold, checked as the file is read: what fails here makes
// the file no cty data, with the reason.
#pragma once

#include <string>
#include <string_view>

namespace quorvane::cty_values {

// An optional minus sign, digits, and optionally a point and more digits.
bool IsDecimal(std::string_view text);

// Names are UTF-8 text (of which ASCII is a part) without control characters, C1 ones included,
// so that whatever reads a name can show it as it is. False with the reason otherwise.
bool IsUtf8Text(std::string_view text, std::string& why);

// Digits, at most three, of a number from low to high.
bool InRange(std::string_view text, int low, int high);

// AF, AN, AS, EU, NA, OC or SA.
bool IsContinent(std::string_view text);

// Call signs and prefixes are upper-case letters, digits and '/'; the primary prefixes of some
// entities carry a lower-case letter after the '/' ("3D2/c").
bool IsCallText(std::string_view text, bool lowerAllowed);

}  // namespace quorvane::cty_values
