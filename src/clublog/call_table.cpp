#include "clublog/call_table.h"

#include <algorithm>
#include <cstring>

#include "callsign/call_location.h"
#include "callsign/keyed_hash.h"

namespace quorvane {

namespace {

// The keyed hash, with the bytes of a short call gathered one by one: a copy of a length known
// only at run time would be a call into the library, the dearest part of a look-up.
std::uint64_t HashOf(std::string_view call, std::uint64_t seed) {
  if (call.size() >= 8) return KeyedHash(call, seed);
  std::uint64_t word = std::uint64_t{call.size()} << 56;
  for (std::size_t i = 0; i < call.size(); ++i)
    word |= std::uint64_t{static_cast<unsigned char>(call[i])} << (8 * i);
  return MixBits(word ^ seed);
}

// The bits set in x, counted in the register: the processors that every build runs on need not
// have an instruction for it, and the library's function would be a call.
std::uint32_t CountBits(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555u;
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<std::uint32_t>((x * 0x0101010101010101u) >> 56);
}

}  // namespace

CallKey::CallKey(std::string_view text) : call(text), hash(HashOf(text, HashSeed())) {}

CallTable::CallTable(const std::vector<ClublogRecord>& records, bool prefixTree) {
  const std::uint64_t seed = HashSeed();
  bits_ = 4;
  while ((std::size_t{1} << bits_) < 2 * records.size())
    ++bits_;
  slots_.reserve(std::size_t{1} << bits_);
  slots_.resize(std::size_t{1} << bits_);
  calls_.reserve(records.size());
  // Eight bits a call or more: about one in twenty others passes.
  filter_.resize(std::size_t{1} << (bits_ + 2 - 6));
  const std::size_t mask = slots_.size() - 1;

  // First each record's group, then the groups laid out one after another: linear in the
  // records, with no sorting.
  std::vector<std::uint32_t> groupOf(records.size());
  std::vector<std::uint32_t> counts;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string_view call = records[i].call;
    longestCall_ = std::max(longestCall_, call.size());
    const std::uint64_t hash = HashOf(call, seed);
    std::size_t at = SlotOf(hash, bits_);
    for (;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.group == 0) {
        calls_.push_back(call);
        counts.push_back(0);
        slot = {static_cast<std::uint32_t>(calls_.size()), static_cast<std::uint32_t>(hash)};
        filter_[FilterWord(hash)] |= FilterBits(hash);
        break;
      }
      if (slot.check == static_cast<std::uint32_t>(hash) && calls_[slot.group - 1] == call) break;
    }
    groupOf[i] = slots_[at].group - 1;
    ++counts[groupOf[i]];
  }
  firsts_.reserve(calls_.size() + 1);
  firsts_.resize(calls_.size() + 1);
  for (std::size_t group = 0; group < calls_.size(); ++group)
    firsts_[group + 1] = firsts_[group] + counts[group];
  // Within a call, the records with dates before those without: where an open record overlaps
  // a dated one (Club Log's DL for the Federal Republic has no start, while DL for Germany ends
  // in 1973), the dated one is the more precise statement.
  entries_.reserve(records.size());
  entries_.resize(records.size());
  std::vector<std::uint32_t> next(firsts_.begin(), firsts_.end() - 1);
  for (const bool dated : {true, false}) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      const ClublogRecord& record = records[i];
      const bool hasDates = record.start != kOpenStart || record.end != kOpenEnd;
      if (hasDates == dated) entries_[next[groupOf[i]]++] = {record.start, record.end, &record};
    }
  }
  if (prefixTree) BuildTree();
}

// The calls in order, each node's children made at once from the calls below it, so that they
// lie side by side. Calls longer than any text looked up (a call, or its location with a digit put
// in) are left out.
void CallTable::BuildTree() {
  std::vector<std::uint32_t> order;
  for (std::uint32_t group = 0; group < calls_.size(); ++group) {
    if (!calls_[group].empty() && calls_[group].size() <= kMaxCallLength + 1)
      order.push_back(group);
  }
  std::sort(order.begin(), order.end(),
            [this](std::uint32_t a, std::uint32_t b) { return calls_[a] < calls_[b]; });
  // Work: a node and the calls below it (order[from, to)), which all begin with its depth's
  // characters.
  struct Work {
    std::uint32_t node;
    std::size_t from;
    std::size_t to;
    std::size_t depth;
  };
  nodes_.emplace_back();
  std::vector<Work> work{{0, 0, order.size(), 0}};
  while (!work.empty()) {
    const Work at = work.back();
    work.pop_back();
    std::size_t from = at.from;
    if (from < at.to && calls_[order[from]].size() == at.depth)
      nodes_[at.node].group = order[from++] + 1;
    // The children: one for each character that follows at this depth.
    const auto first = static_cast<std::uint32_t>(childNodes_.size());
    for (std::size_t i = from; i < at.to;) {
      const char c = calls_[order[i]][at.depth];
      std::size_t end = i + 1;
      while (end < at.to && calls_[order[end]][at.depth] == c)
        ++end;
      childCharacters_.push_back(c);
      childNodes_.push_back(static_cast<std::uint32_t>(nodes_.size()));
      work.push_back({static_cast<std::uint32_t>(nodes_.size()), i, end, at.depth + 1});
      nodes_.emplace_back();
      i = end;
    }
    Node& node = nodes_[at.node];
    node.firstChild = first;
    node.children = static_cast<std::uint32_t>(childNodes_.size()) - first;
    std::uint64_t mask = 0;
    for (std::uint32_t child = first; child < childNodes_.size(); ++child) {
      const unsigned bit = static_cast<unsigned char>(childCharacters_[child]) - kMaskBase;
      if (bit >= 64) {
        mask = 0;  // looked through one by one
        break;
      }
      mask |= std::uint64_t{1} << bit;
    }
    node.mask = mask;
  }
  // The root's children, some forty, found by their character at once.
  for (std::uint32_t child = 0; child < nodes_[0].children; ++child) {
    const auto c = static_cast<unsigned char>(childCharacters_[nodes_[0].firstChild + child]);
    if (c < rootChildren_.size()) rootChildren_[c] = childNodes_[nodes_[0].firstChild + child];
  }
}

std::uint32_t CallTable::FindGroup(const CallKey& key) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = SlotOf(key.hash, bits_);; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.group == 0) return 0;
    if (slot.check == static_cast<std::uint32_t>(key.hash) && calls_[slot.group - 1] == key.call)
      return slot.group;
  }
}

const ClublogRecord* CallTable::FindInGroup(std::uint32_t group, ClublogTime time) const {
  for (std::uint32_t i = firsts_[group - 1]; i < firsts_[group]; ++i) {
    const Entry& entry = entries_[i];
    if (entry.start <= time && time <= entry.end) return entry.record;
  }
  return nullptr;
}

const ClublogRecord* CallTable::FindHeldAt(const CallKey& key, ClublogTime time) const {
  const std::uint32_t group = FindGroup(key);
  return group == 0 ? nullptr : FindInGroup(group, time);
}

[[gnu::always_inline]] inline std::uint32_t CallTable::Child(std::uint32_t node, char c) const {
  const auto byte = static_cast<unsigned char>(c);
  if (node == 0 && byte < rootChildren_.size()) return rootChildren_[byte];
  const Node& at = nodes_[node];
  if (at.mask != 0) {
    const unsigned bit = byte - kMaskBase;
    if (bit >= 64 || ((at.mask >> bit) & 1) == 0) return 0;
    const auto below = CountBits(at.mask & ((std::uint64_t{1} << bit) - 1));
    return childNodes_[at.firstChild + below];
  }
  // Children with other characters are looked through here, as a call into the library would
  // cost more than the search.
  const char* const characters = childCharacters_.data() + at.firstChild;
  for (std::uint32_t child = 0; child < at.children; ++child) {
    if (characters[child] == c) return childNodes_[at.firstChild + child];
  }
  return 0;
}

const ClublogRecord* CallTable::FindLongestAt(std::string_view text, ClublogTime time,
                                              std::size_t& length) const {
  const ClublogRecord* found = nullptr;
  length = 0;
  std::uint32_t node = 0;
  for (std::size_t depth = 0; depth < text.size(); ++depth) {
    node = Child(node, text[depth]);
    if (node == 0) break;
    if (const std::uint32_t group = nodes_[node].group; group != 0) {
      if (const ClublogRecord* record = FindInGroup(group, time)) {
        found = record;
        length = depth + 1;
      }
    }
  }
  return found;
}

}  // namespace quorvane
