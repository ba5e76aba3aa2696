// The characters of call signs and prefixes as the cty data writes them: digits and the upper-
// case letters A to Z, nothing of any locale.
#pragma once

#include <string_view>

namespace quorvane {

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

inline bool IsLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

// Whether the text is one or more digits; the empty text is none.
inline bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether the text is one or more letters A to Z; the empty text is none.
inline bool AllLetters(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsLetter(c)) return false;
  }
  return true;
}

}  // namespace quorvane
