// The in-memory table that the loader fills once and the search reads: entries 0 to 640 by
// fields 0 to 8. Entry 0 field 1 holds the entry count as text.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fileio/error_number.h"
#include "text/text.h"

namespace quorvane {

class PrefixIndex;

class PrefixTable {
 public:
  static constexpr std::int32_t kLastEntry = 640;
  static constexpr std::int32_t kLastField = 8;

  static constexpr std::int32_t kCountField = 1;  // of entry 0
  static constexpr std::int32_t kNameField = 1;
  static constexpr std::int32_t kPrefixListField = 8;

  PrefixTable();
  ~PrefixTable();
  // A copy holds the same cells and builds an index of its own when first searched.
  PrefixTable(const PrefixTable& other);
  PrefixTable& operator=(const PrefixTable& other);
  PrefixTable(PrefixTable&& other) noexcept;
  PrefixTable& operator=(PrefixTable&& other) noexcept;

  // Outside the bounds a read gives the empty text and a write does nothing; either records
  // error 9 in errorNumber when one is given, and processing goes on.
  const Text& GetCell(std::int32_t entry, std::int32_t field,
                      ErrorNumber* errorNumber = nullptr) const;
  void SetCell(std::int32_t entry, std::int32_t field, Text text,
               ErrorNumber* errorNumber = nullptr);

  // The search's index of the cells as they are now. It is built on the first call after the
  // last SetCell, so a table being filled pays nothing for it; BuildIndex builds it at once,
  // right after the load, so that the first search is as quick as every other. Building on a
  // first call is not safe from two threads at once; searching a built index is.
  void BuildIndex();
  const PrefixIndex& Index() const;

 private:
  static bool InBounds(std::int32_t entry, std::int32_t field);

  std::vector<Text> cells_;
  mutable std::unique_ptr<const PrefixIndex> index_;
};

}  // namespace quorvane
