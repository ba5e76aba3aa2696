// UTF-8 out, shared by what the terminal is sent, what the standard streams write and the
// paths handed to the system; and the UTF-16 the console and Windows names hold, read back as
// code points on the way there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane::platform {

// Appends one code point (below U+110000, no surrogate) as UTF-8.
inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

inline bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

// The code point that starts at text[i]; a surrogate pair is read whole and i left on its
// second unit. A surrogate that is not half of a pair comes back as it is: what stands in for
// it is the caller's choice.
inline char32_t CodePointAt(std::u16string_view text, std::size_t& i) {
  const char16_t unit = text[i];
  if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
      text[i + 1] <= 0xDFFF) {
    ++i;
    return 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[i]} - 0xDC00);
  }
  return unit;
}

}  // namespace quorvane::platform
