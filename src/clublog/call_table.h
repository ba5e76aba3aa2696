// Dated records grouped by their call: an open-addressing table (linear probing) over a keyed
// hash, so that no file, however crafted, makes building it or looking up in it slow. A table
// of prefixes also keeps its calls in a tree of their characters, so that the longest prefix of
// a call is found in one walk down the call rather than one look-up for every length.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "clublog/clublog_data.h"

namespace quorvane {

// A call with its hash, worked out once for every table asked about it: all tables hash with
// the process's one seed.
struct CallKey {
  explicit CallKey(std::string_view text);
  std::string_view call;
  std::uint64_t hash;
};

class CallTable {
 public:
  // The records must outlive the table.
  explicit CallTable(const std::vector<ClublogRecord>& records, bool prefixTree = false);

  // The first record of exactly this call whose range holds the time: of those with dates the
  // first in the file, else the first without.
  const ClublogRecord* FindAt(std::string_view call, ClublogTime time) const {
    return FindAt(CallKey(call), time);
  }
  const ClublogRecord* FindAt(const CallKey& key, ClublogTime time) const {
    return MayHold(key.hash) ? FindHeldAt(key, time) : nullptr;
  }
  // Of the calls that begin text, the longest with a record that holds at the time (as FindAt
  // finds it), and its length; null and 0 for none. Only for a table built with its tree.
  const ClublogRecord* FindLongestAt(std::string_view text, ClublogTime time,
                                     std::size_t& length) const;
  // The longest call the table holds.
  std::size_t LongestCall() const { return longestCall_; }

 private:
  // group is the group's index + 1 (0: a free slot); check is the hash's low bits, so that most
  // slots of other calls are passed over without comparing texts.
  struct Slot {
    std::uint32_t group = 0;
    std::uint32_t check = 0;
  };
  // A record's range beside it, so that looking for the one that holds reads no record.
  struct Entry {
    ClublogTime start;
    ClublogTime end;
    const ClublogRecord* record;
  };
  // A node of the tree: its children's characters and nodes from firstChild on, in the order
  // of their characters, and the group of the call that ends here (its index + 1; 0: none).
  // When every child's character lies in the 64 from kMaskBase on (as those of calls do), mask
  // has a bit for each, and a child's place is the count of bits below its own.
  struct Node {
    std::uint32_t firstChild = 0;
    std::uint32_t children = 0;
    std::uint32_t group = 0;
    std::uint64_t mask = 0;
  };
  static constexpr unsigned char kMaskBase = '/';
  // FindAt for a call that passed the filter.
  const ClublogRecord* FindHeldAt(const CallKey& key, ClublogTime time) const;
  std::uint32_t FindGroup(const CallKey& key) const;
  // Whether the call may be in the table: two bits of one word of a small filter, which stays
  // in the processor's cache where the slots would not, so that most calls that are in no
  // table (nearly every call looked up) cost one read and no slot read.
  bool MayHold(std::uint64_t hash) const {
    const std::uint64_t bits = FilterBits(hash);
    return (filter_[FilterWord(hash)] & bits) == bits;
  }
  std::size_t FilterWord(std::uint64_t hash) const {
    return static_cast<std::size_t>(hash >> 24) & (filter_.size() - 1);
  }
  static std::uint64_t FilterBits(std::uint64_t hash) {
    return (std::uint64_t{1} << (hash & 63)) | (std::uint64_t{1} << ((hash >> 6) & 63));
  }
  const ClublogRecord* FindInGroup(std::uint32_t group, ClublogTime time) const;
  void BuildTree();

  int bits_ = 0;
  std::vector<Slot> slots_;
  std::vector<std::uint64_t> filter_;
  std::vector<std::string_view> calls_;  // a group's call
  std::vector<std::uint32_t> firsts_;    // a group's first entry; one past the end
  std::vector<Entry> entries_;
  std::size_t longestCall_ = 0;
  // The node below node for the character c; 0 for none (the root is no one's child).
  std::uint32_t Child(std::uint32_t node, char c) const;

  std::vector<Node> nodes_;                        // the root first
  std::array<std::uint32_t, 128> rootChildren_{};  // the root's child for each ASCII byte
  std::vector<char> childCharacters_;
  std::vector<std::uint32_t> childNodes_;
};

}  // namespace quorvane
