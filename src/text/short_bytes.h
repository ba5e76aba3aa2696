// Tests of short texts (calls, times, answer fields) by whole words, the last one overlapping
// the one before: for a few dozen bytes, asking each byte in turn costs more than the work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quorvane {

// A high bit for each byte of word equal to byte, perhaps for some bytes above such a byte
// too: zero only when none is.
inline std::uint64_t BytesEqualTo(std::uint64_t word, char byte) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  const std::uint64_t v = word ^ (kOnes * static_cast<unsigned char>(byte));
  return (v - kOnes) & ~v & (0x80 * kOnes);
}

// The OR of test over words that together hold every byte of text: whole words, the last one
// overlapping the one before (two halves of one word for fewer than eight bytes), and up to
// three bytes in one word filled out with copies of the first. Zero for an empty text, and whenever
// test gives zero for each byte.
template <typename Test>
std::uint64_t TestWords(std::string_view text, Test test) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  if (size == 0) return 0;
  if (size < 4) {
    std::uint64_t word = 0x0101010101010101u * static_cast<unsigned char>(data[0]);
    for (std::size_t i = 1; i < size; ++i)
      word = (word << 8) | static_cast<unsigned char>(data[i]);
    return test(word);
  }
  if (size < 8) {
    std::uint32_t halves[2];
    std::memcpy(&halves[0], data, 4);
    std::memcpy(&halves[1], data + size - 4, 4);
    return test(std::uint64_t{halves[0]} | (std::uint64_t{halves[1]} << 32));
  }
  std::uint64_t found = 0;
  std::uint64_t word;
  for (std::size_t at = 0; at + 8 < size; at += 8) {
    std::memcpy(&word, data + at, 8);
    found |= test(word);
  }
  std::memcpy(&word, data + size - 8, 8);
  return found | test(word);
}

// Whether text holds any of the bytes.
template <typename... Bytes>
bool HoldsAnyByte(std::string_view text, Bytes... bytes) {
  return TestWords(text, [&](std::uint64_t word) { return (BytesEqualTo(word, bytes) | ...); }) !=
         0;
}

}  // namespace quorvane
