#include "lookup/prefix_index.h"

#include <algorithm>
#include <cstring>

#include "lookup/prefix_entity.h"
#include "lookup/prefix_table.h"
#include "text/text.h"

namespace quorvane {

namespace {

struct ListedPrefix {
  std::uint64_t key;  // the first eight bytes, big-endian, zeros after the end
  std::string_view prefix;
  std::uint16_t entry;

  // Bytes compare as unsigned, which puts the children of every trie node in the order of
  // their bytes. Keys that differ order two prefixes as their bytes do, since a zero after the
  // end of one can only differ from a later byte of a longer prefix that it begins.
  bool operator<(const ListedPrefix& other) const {
    if (key != other.key) return key < other.key;
    if (prefix.size() != other.prefix.size() && std::max(prefix.size(), other.prefix.size()) <= 8)
      return prefix.size() < other.prefix.size();
    const int order = SameText(other) ? 0 : prefix.compare(other.prefix);
    return order < 0 || (order == 0 && entry < other.entry);
  }
  bool SameText(const ListedPrefix& other) const {
    return key == other.key && prefix.size() == other.prefix.size() &&
           (prefix.size() <= 8 || prefix == other.prefix);
  }
  bool operator==(const ListedPrefix& other) const {
    return entry == other.entry && SameText(other);
  }
};

std::uint64_t LeadingKey(std::string_view prefix) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    key <<= 8;
    if (i < prefix.size()) key |= static_cast<unsigned char>(prefix[i]);
  }
  return key;
}

std::size_t CommonLength(std::string_view a, std::string_view b) {
  const std::size_t shorter = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < shorter && a[i] == b[i])
    ++i;
  return i;
}

// Every non-empty prefix of entries 1 to the count once per entry that lists it, in byte
// order. No prefix holds a space, so the empty texts between stray spaces are simply skipped:
// they never match.
std::vector<ListedPrefix> ListPrefixes(const PrefixTable& table) {
  // Entries above the table's last have no cells and read as empty lists that never match.
  const std::int32_t count =
      std::clamp(RoundToInt32(TextToNumber(table.GetCell(0, PrefixTable::kCountField))), 0,
                 PrefixTable::kLastEntry);
  std::vector<ListedPrefix> listed;
  std::size_t listBytes = 0;
  for (std::int32_t entry = 1; entry <= count; ++entry)
    listBytes += ReadPrefixEntity(table, entry).prefixList.size();
  listed.reserve(listBytes / 4 + 1);
  for (std::int32_t entry = 1; entry <= count; ++entry) {
    const std::string_view list = ReadPrefixEntity(table, entry).prefixList;
    std::size_t start = 0;
    while (start <= list.size()) {
      const void* space = std::memchr(list.data() + start, ' ', list.size() - start);
      const std::size_t end =
          space == nullptr
              ? list.size()
              : static_cast<std::size_t>(static_cast<const char*>(space) - list.data());
      if (end > start) {
        const std::string_view prefix = list.substr(start, end - start);
        listed.push_back({LeadingKey(prefix), prefix, static_cast<std::uint16_t>(entry)});
      }
      start = end + 1;
    }
  }
  std::sort(listed.begin(), listed.end());
  listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
  return listed;
}

}  // namespace

// The trie in the order the sorted prefixes create its nodes, depth first; each node's
// children come in the order of their bytes.
struct PrefixIndex::BuiltTrie {
  struct BuiltNode {
    std::uint32_t parent;
    unsigned char byte;
    std::uint32_t exactBegin = 0;
    std::uint32_t exactCount = 0;
  };
  std::vector<BuiltNode> nodes{{0, 0}};
  std::vector<std::uint16_t> exact;  // the entries listing each node's text exactly

  explicit BuiltTrie(const std::vector<ListedPrefix>& listed) {
    // Room for the nodes at once: growing into it would touch twice the memory, and the first
    // touch of every page costs a page fault, which at the dialogue's start counts for more than
    // the building itself.
    std::size_t nodeCount = 1;
    std::string_view last;
    for (const ListedPrefix& at : listed) {
      nodeCount += at.prefix.size() - CommonLength(last, at.prefix);
      last = at.prefix;
    }
    nodes.reserve(nodeCount);
    exact.reserve(listed.size());
    std::vector<std::uint32_t> path{0};  // the nodes of the current prefix's leading parts
    std::string_view previous;
    for (std::size_t i = 0; i < listed.size();) {
      const ListedPrefix& first = listed[i];
      const std::string_view prefix = first.prefix;
      path.resize(CommonLength(previous, prefix) + 1);
      for (std::size_t depth = path.size() - 1; depth < prefix.size(); ++depth) {
        nodes.push_back({path.back(), static_cast<unsigned char>(prefix[depth])});
        path.push_back(static_cast<std::uint32_t>(nodes.size() - 1));
      }
      BuiltNode& node = nodes[path.back()];
      node.exactBegin = static_cast<std::uint32_t>(exact.size());
      for (; i < listed.size() && listed[i].SameText(first); ++i)
        exact.push_back(listed[i].entry);
      node.exactCount = static_cast<std::uint32_t>(exact.size()) - node.exactBegin;
      previous = prefix;
    }
  }
};

PrefixIndex::PrefixIndex(const PrefixTable& table) {
  LayOutByLevel(BuiltTrie(ListPrefixes(table)));
  GatherBeginnings();
  for (std::uint32_t c = nodes_[0].firstChild; c < nodes_[0].firstChild + nodes_[0].childCount; ++c)
    rootChildren_[bytes_[c]] = c;
  nodes_.shrink_to_fit();
  entries_.shrink_to_fit();
}

// Renumbered level by level, so that the children of a node sit side by side and a search
// finds the next node with one memchr over their bytes.
void PrefixIndex::LayOutByLevel(const BuiltTrie& built) {
  const std::size_t nodeCount = built.nodes.size();
  std::vector<std::uint32_t> childStart(nodeCount + 1, 0);
  for (std::size_t n = 1; n < nodeCount; ++n)
    ++childStart[built.nodes[n].parent + 1];
  for (std::size_t n = 0; n < nodeCount; ++n)
    childStart[n + 1] += childStart[n];
  std::vector<std::uint32_t> children(nodeCount);
  {
    std::vector<std::uint32_t> filled(childStart.begin(), childStart.end() - 1);
    for (std::size_t n = 1; n < nodeCount; ++n)
      children[filled[built.nodes[n].parent]++] = static_cast<std::uint32_t>(n);
  }
  std::vector<std::uint32_t> order{0};
  order.reserve(nodeCount);
  nodes_.resize(nodeCount);
  bytes_.resize(nodeCount);
  entries_.reserve(built.exact.size() * 2);
  for (std::size_t k = 0; k < nodeCount; ++k) {
    const std::uint32_t old = order[k];
    Node& node = nodes_[k];
    node.firstChild = static_cast<std::uint32_t>(order.size());
    node.childCount = childStart[old + 1] - childStart[old];
    for (std::uint32_t c = childStart[old]; c < childStart[old + 1]; ++c)
      order.push_back(children[c]);
    bytes_[k] = built.nodes[old].byte;
    node.exactBegin = static_cast<std::uint32_t>(entries_.size());
    node.exactCount = built.nodes[old].exactCount;
    for (std::uint32_t e = 0; e < node.exactCount; ++e)
      entries_.push_back(built.exact[built.nodes[old].exactBegin + e]);
  }
}

// The entries whose prefixes begin with each node's text, deepest nodes first so that every
// child's are known. Where the node's own entries and its children's are all one list (one
// child, or one entity's run of prefixes), the node shares it.
void PrefixIndex::GatherBeginnings() {
  std::vector<std::uint16_t> gathered;
  for (std::size_t k = nodes_.size(); k-- > 1;) {
    Node& node = nodes_[k];
    const std::uint32_t lastChild = node.firstChild + node.childCount;
    std::uint32_t shareBegin = node.exactBegin;
    std::uint32_t shareCount = node.exactCount;
    bool shared = true;
    for (std::uint32_t c = node.firstChild; c < lastChild && shared; ++c) {
      const Node& child = nodes_[c];
      if (shareCount == 0) {
        shareBegin = child.beginningBegin;
        shareCount = child.beginningCount;
      } else {
        shared =
            child.beginningCount == shareCount &&
            std::equal(entries_.begin() + shareBegin, entries_.begin() + shareBegin + shareCount,
                       entries_.begin() + child.beginningBegin);
      }
    }
    if (shared) {
      node.beginningBegin = shareBegin;
      node.beginningCount = shareCount;
      continue;
    }
    gathered.clear();
    for (std::uint32_t e = 0; e < node.exactCount; ++e)
      gathered.push_back(entries_[node.exactBegin + e]);
    for (std::uint32_t c = node.firstChild; c < lastChild; ++c) {
      for (std::uint32_t e = 0; e < nodes_[c].beginningCount; ++e)
        gathered.push_back(entries_[nodes_[c].beginningBegin + e]);
    }
    std::sort(gathered.begin(), gathered.end());
    gathered.erase(std::unique(gathered.begin(), gathered.end()), gathered.end());
    node.beginningBegin = static_cast<std::uint32_t>(entries_.size());
    node.beginningCount = static_cast<std::uint32_t>(gathered.size());
    entries_.insert(entries_.end(), gathered.begin(), gathered.end());
  }
}

std::uint32_t PrefixIndex::Child(const Node& node, unsigned char byte) const {
  const unsigned char* first = bytes_.data() + node.firstChild;
  const void* hit = std::memchr(first, byte, node.childCount);
  return hit == nullptr
             ? 0
             : node.firstChild +
                   static_cast<std::uint32_t>(static_cast<const unsigned char*>(hit) - first);
}

// Walks the query down the trie. The first pass compares the query with every prefix cut to
// the query's length, which matches the prefixes that begin with it: the node of the whole
// query, when there is one. Every later pass compares a shorter text with a prefix cut to the
// query's length, which only an equal prefix matches: the deepest node above the query's own
// that some entry lists exactly.
PrefixIndex::Match PrefixIndex::Find(std::string_view query) const {
  Match match;
  if (query.empty()) return match;
  std::uint32_t node = rootChildren_[static_cast<unsigned char>(query[0])];
  std::size_t depth = 1;
  while (node != 0) {
    const Node& at = nodes_[node];
    if (depth == query.size()) {
      return {depth, {entries_.data() + at.beginningBegin, at.beginningCount}};
    }
    if (at.exactCount != 0) match = {depth, {entries_.data() + at.exactBegin, at.exactCount}};
    node = Child(at, static_cast<unsigned char>(query[depth]));
    ++depth;
  }
  return match;
}

std::size_t PrefixIndex::MemoryBytes() const {
  return sizeof *this + nodes_.capacity() * sizeof(Node) + bytes_.capacity() +
         entries_.capacity() * sizeof(std::uint16_t);
}

}  // namespace quorvane
