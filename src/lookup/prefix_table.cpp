#include "lookup/prefix_table.h"

#include "lookup/prefix_index.h"

namespace quorvane {

namespace {
constexpr std::size_t kFieldsPerEntry = PrefixTable::kLastField + 1;

std::size_t CellIndex(std::int32_t entry, std::int32_t field) {
  return static_cast<std::size_t>(entry) * kFieldsPerEntry + static_cast<std::size_t>(field);
}
}  // namespace

PrefixTable::PrefixTable() : cells_((kLastEntry + 1) * kFieldsPerEntry) {}
PrefixTable::~PrefixTable() = default;
PrefixTable::PrefixTable(const PrefixTable& other) : cells_(other.cells_) {}
PrefixTable& PrefixTable::operator=(const PrefixTable& other) {
  if (this != &other) {
    cells_ = other.cells_;
    index_.reset();
  }
  return *this;
}
PrefixTable::PrefixTable(PrefixTable&& other) noexcept = default;
PrefixTable& PrefixTable::operator=(PrefixTable&& other) noexcept = default;

bool PrefixTable::InBounds(std::int32_t entry, std::int32_t field) {
  return entry >= 0 && entry <= kLastEntry && field >= 0 && field <= kLastField;
}

const Text& PrefixTable::GetCell(std::int32_t entry, std::int32_t field,
                                 ErrorNumber* errorNumber) const {
  static const Text empty;
  if (!InBounds(entry, field)) {
    SetError(errorNumber, kErrorSubscriptOutOfRange);
    return empty;
  }
  return cells_[CellIndex(entry, field)];
}

void PrefixTable::SetCell(std::int32_t entry, std::int32_t field, Text text,
                          ErrorNumber* errorNumber) {
  if (!InBounds(entry, field)) {
    SetError(errorNumber, kErrorSubscriptOutOfRange);
    return;
  }
  cells_[CellIndex(entry, field)] = std::move(text);
  index_.reset();
}

void PrefixTable::BuildIndex() {
  index_ = std::make_unique<const PrefixIndex>(*this);
}

const PrefixIndex& PrefixTable::Index() const {
  if (index_ == nullptr) index_ = std::make_unique<const PrefixIndex>(*this);
  return *index_;
}

}  // namespace quorvane
