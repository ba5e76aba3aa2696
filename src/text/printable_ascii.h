// Printable ASCII (0x20 to 0x7E): text that reads the same in UTF-8 and every ANSI code page
// and that a stream may show as it stands. Nearly every call, time and data text is such, so
// the fast paths that read and write them test eight bytes at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quorvane {

inline bool IsPrintableAscii(char c) {
  return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
}

// A high bit set for each byte of word below 0x20 or from 0x7F on, and perhaps for bytes after
// one (a carry or borrow between bytes comes only from such a byte): zero for printable ASCII.
inline std::uint64_t NonPrintableBytes(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  return (((word - 0x20 * kOnes) & ~word) | (word + kOnes) | word) & (0x80 * kOnes);
}

// Where the printable ASCII that starts at from ends. The lowest byte NonPrintableBytes marks is
// always one outside (a carry or borrow only runs upwards), so the end is found in the word.
inline std::size_t PrintableAsciiEnd(std::string_view text, std::size_t from) {
  for (; from + 8 <= text.size(); from += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + from, sizeof word);
    const std::uint64_t outside = NonPrintableBytes(word);
    if (outside == 0) continue;
    if constexpr (std::endian::native == std::endian::little)
      return from + static_cast<std::size_t>(std::countr_zero(outside)) / 8;
    break;
  }
  while (from < text.size() && IsPrintableAscii(text[from]))
    ++from;
  return from;
}

}  // namespace quorvane
