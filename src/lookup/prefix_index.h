// What the search needs of a loaded table, arranged so that one search touches little more than
// the bytes of its query: a trie over every prefix of entries 1 to the count (at most 640).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quorvane {

class PrefixTable;

class PrefixIndex {
 public:
  // The answer of the pass-by-pass search: the length of the text of the pass that matched (0
  // when none did), and the entries that pass writes, in increasing order.
  struct Match {
    std::size_t length = 0;
    std::span<const std::uint16_t> entries;
  };

  explicit PrefixIndex(const PrefixTable& table);

  // The query is not empty.
  Match Find(std::string_view query) const;

  // Bytes held by the index, itself included.
  std::size_t MemoryBytes() const;

 private:
  struct Node {
    std::uint32_t firstChild = 0;  // children are contiguous and sorted by their byte
    std::uint32_t childCount = 0;
    // Entries that list exactly this node's text, and entries that list it or a longer prefix
    // beginning with it; both ranges of entries_.
    std::uint32_t exactBegin = 0;
    std::uint32_t exactCount = 0;
    std::uint32_t beginningBegin = 0;
    std::uint32_t beginningCount = 0;
  };

  struct BuiltTrie;

  std::uint32_t Child(const Node& node, unsigned char byte) const;
  void LayOutByLevel(const BuiltTrie& built);
  void GatherBeginnings();

  std::vector<Node> nodes_;                        // the root first, then level by level
  std::array<std::uint32_t, 256> rootChildren_{};  // 0 where no prefix begins with the byte
  std::vector<unsigned char> bytes_;               // the last byte of each node's text
  std::vector<std::uint16_t> entries_;
};

}  // namespace quorvane
