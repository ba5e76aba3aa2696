// A record rewritten with the values the annotation worked out, touching no other byte: a field
// it has gets its length and data replaced where it stands (or, a mobile call's stale entity
// field, is taken out with the spacing after it), and the fields it lacks go just before its
// <EOR>, in that tag's case and with the record's own separator.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "adif/adif_annotator.h"
#include "adif/adif_scan.h"

namespace quorvane {

// The fields the annotation fills, in the order of AdifTarget's bits.
inline constexpr std::size_t kTargetCount = 7;
inline constexpr std::array<std::string_view, kTargetCount> kTargetNames = {
    "DXCC", "COUNTRY", "CQZ", "ITUZ", "CONT", "DISTANCE", "BAND"};

// Each target's field in the record (null: none), and the value it is to hold (empty: none).
using TargetFields = std::array<const AdifField*, kTargetCount>;
using TargetTexts = std::array<std::string_view, kTargetCount>;

// A change to the record's bytes: [begin, end) replaced by keep (a run of the record's own
// bytes, kept) and then value as a field's length and data; a removal writes keep alone.
struct Edit {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string_view keep;
  std::string_view value;
  bool remove = false;
};

// The changes to fields the record has, and the targets it lacks (as bits), which go before its
// <EOR>.
struct RecordEdits {
  std::array<Edit, kTargetCount> edits{};
  std::size_t count = 0;
  unsigned appended = 0;
  unsigned changed = 0;  // appended, replaced or taken out
  unsigned present = 0;  // asked for and there already
};

// The edits of the targets asked for (bits): a field there is replaced only when overwriting,
// and only by a value that differs; with no value, a mobile call's entity fields are taken out.
RecordEdits PlanEdits(const AdifRecord& record, const TargetFields& present,
                      const TargetTexts& values, unsigned targets, bool overwrite, bool mobile);

// Appends the record up to its <EOR> with the edits made.
void ApplyEdits(const AdifRecord& record, RecordEdits& planned, std::string& out);

// Appends the fields the record lacks (bits) and then its <EOR> and what follows it.
void AppendMissing(const AdifRecord& record, unsigned appended, const TargetTexts& values,
                   std::string& out);

// ASCII letters compared without regard to case, as ADIF reads its enumerations.
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace quorvane
