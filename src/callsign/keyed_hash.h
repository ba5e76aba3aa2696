// Hashes for the lookup tables that data files fill. The data may be hostile: with a hash that
// anyone can compute, crafted keys all land in one place and every insertion probes past all
// the others, so loading turns quadratic. Mixing in a key chosen at random when the process
// starts keeps any input spread as random keys are.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace quorvane {

// Chosen once a process, on first use.
std::uint64_t HashSeed();

// A strong mixer (the finaliser of SplitMix64): every bit of the input reaches every bit of
// the output.
inline std::uint64_t MixBits(std::uint64_t value) {
  value ^= value >> 30;
  value *= 0xBF58476D1CE4E5B9u;
  value ^= value >> 27;
  value *= 0x94D049BB133111EBu;
  value ^= value >> 31;
  return value;
}

inline std::uint64_t KeyedHash(std::uint64_t key, std::uint64_t seed) {
  return MixBits(key ^ seed);
}

// Eight bytes at a time through the mixer, the length last, so that texts that differ only in
// trailing zero bytes differ too. A text shorter than eight bytes (most calls and prefixes)
// fits in one word with its length in the top byte, and needs the mixer once.
inline std::uint64_t KeyedHash(std::string_view text, std::uint64_t seed) {
  if (text.size() < 8) {
    std::uint64_t word = std::uint64_t{text.size()} << 56;
    if (!text.empty()) {
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, text.data(), text.size());
      word |= bytes;
    }
    return MixBits(word ^ seed);
  }
  std::uint64_t hash = seed;
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    hash = MixBits(hash ^ word);
  }
  std::uint64_t last = 0;
  if (at < text.size()) std::memcpy(&last, text.data() + at, text.size() - at);
  hash = MixBits(hash ^ last);
  return MixBits(hash ^ (text.size() + seed));
}

// A slot of a table of 2^bits slots.
inline std::size_t SlotOf(std::uint64_t hash, int bits) {
  return static_cast<std::size_t>(hash >> (64 - bits));
}

// For the standard containers.
struct KeyedTextHash {
  std::size_t operator()(std::string_view text) const {
    return static_cast<std::size_t>(KeyedHash(text, HashSeed()));
  }
};

}  // namespace quorvane
