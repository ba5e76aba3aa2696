// Copies and comparisons of short texts (calls, times, answer fields) by whole words, the last
// one overlapping the one before, with no call into the library: for a few dozen bytes a call
// costs more than the work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quorvane {

// Copies size bytes from from to to; nothing outside the two ranges is read or written.
inline void CopyBytes(const char* from, std::size_t size, char* to) {
  if (size >= 8) {
    std::uint64_t word;
    for (std::size_t at = 0; at + 8 < size; at += 8) {
      std::memcpy(&word, from + at, 8);
      std::memcpy(to + at, &word, 8);
    }
    std::memcpy(&word, from + size - 8, 8);
    std::memcpy(to + size - 8, &word, 8);
  } else if (size >= 4) {
    std::uint32_t head;
    std::uint32_t tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + size - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + size - 4, &tail, 4);
  } else {
    for (std::size_t i = 0; i < size; ++i)
      to[i] = from[i];
  }
}

inline bool SameBytes(std::string_view a, std::string_view b) {
  const std::size_t size = a.size();
  if (size != b.size()) return false;
  const char* const x = a.data();
  const char* const y = b.data();
  if (size >= 8) {
    std::uint64_t p;
    std::uint64_t q;
    for (std::size_t at = 0; at + 8 < size; at += 8) {
      std::memcpy(&p, x + at, 8);
      std::memcpy(&q, y + at, 8);
      if (p != q) return false;
    }
    std::memcpy(&p, x + size - 8, 8);
    std::memcpy(&q, y + size - 8, 8);
    return p == q;
  }
  if (size >= 4) {
    std::uint32_t p[2];
    std::uint32_t q[2];
    std::memcpy(&p[0], x, 4);
    std::memcpy(&p[1], x + size - 4, 4);
    std::memcpy(&q[0], y, 4);
    std::memcpy(&q[1], y + size - 4, 4);
    return p[0] == q[0] && p[1] == q[1];
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (x[i] != y[i]) return false;
  }
  return true;
}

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
