// Dated records grouped by their call: an open-addressing table (linear probing) over a keyed
// hash, so that no file, however crafted, makes building it or looking up in it slow.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "clublog/clublog_data.h"

namespace quorvane {

class CallTable {
 public:
  // The records must outlive the table.
  explicit CallTable(const std::vector<ClublogRecord>& records);

  // The first record of exactly this call whose range holds the time: of those with dates the
  // first in the file, else the first without.
  const ClublogRecord* FindAt(std::string_view call, ClublogTime time) const;
  // The longest call the table holds.
  std::size_t LongestCall() const { return longestCall_; }

 private:
  // group is the group's index + 1 (0: a free slot); check is the hash's low bits, so that most
  // slots of other calls are passed over without comparing texts.
  struct Slot {
    std::uint32_t group = 0;
    std::uint32_t check = 0;
  };
  std::uint32_t FindGroup(std::string_view call, std::uint64_t hash) const;

  std::uint64_t seed_;
  int bits_ = 0;
  std::vector<Slot> slots_;
  std::vector<std::string_view> calls_;  // a group's call
  std::vector<std::uint32_t> firsts_;    // a group's first record in records_; one past the end
  std::vector<const ClublogRecord*> records_;
  std::size_t longestCall_ = 0;
};

}  // namespace quorvane
