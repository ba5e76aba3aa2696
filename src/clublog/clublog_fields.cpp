/*
 * Puts one named field of Club Log's data into an entity or a record, and finds the first record
 * that takes a call past the per-call bound. Both setters match the name against the fields they
 * know. Text fields keep the view into the loaded text, while numbers and times are checked. Any
 * other name is passed over. FirstPastTheBound counts records per call in an open-addressed hash
 * table seeded by HashSeed.
 */
#include "clublog/clublog_fields.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "callsign/keyed_hash.h"

namespace quorvane {

namespace {

// An entity number: a whole number, not below zero, and nothing after it.
bool ReadEntityNumber(std::string_view text, int& value) {
  // from_chars takes no leading '+' or space, so "+81" or " 81" fail here, and "81 " fails the end
  // check.
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  return status == std::errc() && end == text.data() + text.size() && value >= 0;
}

// Whether a field's name is the text given: a comparison of a length known at compile time, which
// the compiler writes out in place.
template <std::size_t N>
bool IsName(std::string_view name, const char (&text)[N]) {
  // N counts the literal's terminating NUL: "adif" has N = 5, so the name must be 4 bytes.
  return name.size() == N - 1 && std::memcmp(name.data(), text, N - 1) == 0;
}

}  // namespace

bool SetEntityField(ClublogEntity& entity, std::string_view name, std::string_view value,
                    bool& numbered) {
  if (IsName(name, "adif")) {
    // Set before the value is checked; a bad number still returns false for the caller to report.
    numbered = true;
    return ReadEntityNumber(value, entity.adif);
  }
  if (IsName(name, "name")) {
    entity.name = value;
  } else if (IsName(name, "prefix")) {
    entity.prefix = value;
  } else if (IsName(name, "deleted")) {
    // Only the exact text "TRUE" counts; "true" or "1" read as false.
    entity.deleted = value == "TRUE";
  } else if (IsName(name, "cqz")) {
    entity.cqZone = value;
  } else if (IsName(name, "cont")) {
    entity.continent = value;
  } else if (IsName(name, "lat")) {
    entity.latitude = value;
  } else if (IsName(name, "long")) {
    entity.longitude = value;
  } else if (IsName(name, "start")) {
    return ParseDataTime(value, entity.start);
  } else if (IsName(name, "end")) {
    return ParseDataTime(value, entity.end);
  } else if (IsName(name, "whitelist")) {
    entity.whitelist = value == "TRUE";
  } else if (IsName(name, "whitelist_start")) {
    return ParseDataTime(value, entity.whitelistStart);
  }
  // An unknown field name is not an error, so extra elements never fail a read.
  return true;
}

bool SetRecordField(ClublogRecord& record, std::string_view name, std::string_view value) {
  if (IsName(name, "call")) {
    record.call = value;
  } else if (IsName(name, "entity")) {
    record.entity = value;
  } else if (IsName(name, "adif")) {
    return ReadEntityNumber(value, record.adif);
  } else if (IsName(name, "cqz") || IsName(name, "zone")) {
    record.cqZone = value;
  } else if (IsName(name, "cont")) {
    record.continent = value;
  } else if (IsName(name, "lat")) {
    record.latitude = value;
  } else if (IsName(name, "long")) {
    record.longitude = value;
  } else if (IsName(name, "start")) {
    return ParseDataTime(value, record.start);
  } else if (IsName(name, "end")) {
    return ParseDataTime(value, record.end);
  }
  return true;
}

std::size_t FirstPastTheBound(const std::vector<ClublogRecord>& records) {
  // With no more records than the bound in all, no call can pass it, and no table is built.
  if (records.size() <= kMaxRecordsPerCall) return records.size();
  struct Count {
    std::uint32_t record = 0;  // the first record of the call
    std::uint32_t count = 0;
  };
  // The table has a power-of-two size, at least 16 and at least twice the records: 300 records
  // need 600, so 1024 slots. Being at most half full, probing always reaches an empty slot.
  int bits = 4;
  while ((std::size_t{1} << bits) < 2 * records.size())
    ++bits;
  std::vector<Count> table(std::size_t{1} << bits);
  const std::size_t mask = table.size() - 1;
  const std::uint64_t seed = HashSeed();
  for (std::uint32_t i = 0; i < records.size(); ++i) {
    const std::string_view call = records[i].call;
    std::size_t at = SlotOf(KeyedHash(call, seed), bits);
    // Linear probing, wrapping through the mask, stops at an empty slot or at the slot holding
    // this call.
    while (table[at].count != 0 && records[table[at].record].call != call)
      at = (at + 1) & mask;
    if (table[at].count == 0) table[at].record = i;
    // The first index, in file order, that is the 257th record of its call.
    if (++table[at].count > kMaxRecordsPerCall) return i;
  }
  return records.size();
}

}  // namespace quorvane
