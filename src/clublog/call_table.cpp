#include "clublog/call_table.h"

#include <algorithm>

#include "callsign/keyed_hash.h"

namespace quorvane {

CallTable::CallTable(const std::vector<ClublogRecord>& records) : seed_(HashSeed()) {
  bits_ = 4;
  while ((std::size_t{1} << bits_) < 2 * records.size())
    ++bits_;
  slots_.resize(std::size_t{1} << bits_);
  const std::size_t mask = slots_.size() - 1;

  // First each record's group, then the groups laid out one after another: linear in the
  // records, with no sorting.
  std::vector<std::uint32_t> groupOf(records.size());
  std::vector<std::uint32_t> counts;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string_view call = records[i].call;
    longestCall_ = std::max(longestCall_, call.size());
    const std::uint64_t hash = KeyedHash(call, seed_);
    std::size_t at = SlotOf(hash, bits_);
    for (;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.group == 0) {
        calls_.push_back(call);
        counts.push_back(0);
        slot = {static_cast<std::uint32_t>(calls_.size()), static_cast<std::uint32_t>(hash)};
        break;
      }
      if (slot.check == static_cast<std::uint32_t>(hash) && calls_[slot.group - 1] == call) break;
    }
    groupOf[i] = slots_[at].group - 1;
    ++counts[groupOf[i]];
  }
  firsts_.resize(calls_.size() + 1);
  for (std::size_t group = 0; group < calls_.size(); ++group)
    firsts_[group + 1] = firsts_[group] + counts[group];
  // Within a call, the records with dates before those without: where an open record overlaps
  // a dated one (Club Log's DL for the Federal Republic has no start, while DL for Germany ends
  // in 1973), the dated one is the more precise statement.
  records_.resize(records.size());
  std::vector<std::uint32_t> next(firsts_.begin(), firsts_.end() - 1);
  for (const bool dated : {true, false}) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      const bool hasDates = records[i].start != kOpenStart || records[i].end != kOpenEnd;
      if (hasDates == dated) records_[next[groupOf[i]]++] = &records[i];
    }
  }
}

std::uint32_t CallTable::FindGroup(std::string_view call, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = SlotOf(hash, bits_);; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.group == 0) return 0;
    if (slot.check == static_cast<std::uint32_t>(hash) && calls_[slot.group - 1] == call)
      return slot.group;
  }
}

const ClublogRecord* CallTable::FindAt(std::string_view call, ClublogTime time) const {
  const std::uint32_t group = FindGroup(call, KeyedHash(call, seed_));
  if (group == 0) return nullptr;
  for (std::uint32_t i = firsts_[group - 1]; i < firsts_[group]; ++i) {
    if (records_[i]->HoldsAt(time)) return records_[i];
  }
  return nullptr;
}

}  // namespace quorvane
