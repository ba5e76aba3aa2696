#include "cty/cty_values.h"

#include <array>
#include <cstdint>

#include "callsign/call_characters.h"

namespace quorvane::cty_values {

namespace {

bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}

}  // namespace

bool IsDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return AllDigits(text);
  return AllDigits(text.substr(0, point)) && AllDigits(text.substr(point + 1));
}

bool IsUtf8Text(std::string_view text, std::string& why) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) {
        why = "control character in a name";
        return false;
      }
      ++i;
      continue;
    }
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
    std::uint32_t point = length == 4 ? byte & 0x07u : length == 3 ? byte & 0x0Fu : byte & 0x1Fu;
    bool valid = length != 0 && byte < 0xF5 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      point = point << 6 | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and points past U+10FFFF are no UTF-8.
    if (valid) {
      valid = !(length == 3 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) &&
              !(length == 4 && (point < 0x10000 || point > 0x10FFFF));
    }
    if (!valid) {
      why = "a name is not UTF-8 text";
      return false;
    }
    if (point >= 0x80 && point < 0xA0) {
      why = "control character in a name";
      return false;
    }
    i += length;
  }
  return true;
}

bool InRange(std::string_view text, int low, int high) {
  if (!AllDigits(text) || text.size() > 3) return false;
  int value = 0;
  for (char c : text)
    value = value * 10 + (c - '0');
  return value >= low && value <= high;
}

bool IsContinent(std::string_view text) {
  static constexpr std::array<std::string_view, 7> kContinents = {"AF", "AN", "AS", "EU",
                                                                  "NA", "OC", "SA"};
  for (std::string_view continent : kContinents) {
    if (text == continent) return true;
  }
  return false;
}

bool IsCallText(std::string_view text, bool lowerAllowed) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsLetter(c) && !IsDigit(c) && c != '/' && !(lowerAllowed && IsLower(c))) return false;
  }
  return true;
}

}  // namespace quorvane::cty_values
