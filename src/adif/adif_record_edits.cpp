#include "adif/adif_record_edits.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace quorvane {

namespace {

enum class NameCase { kUpper, kLower, kCapitalised };

NameCase CaseOf(std::string_view name) {
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (std::none_of(name.begin(), name.end(), upper)) return NameCase::kLower;
  if (name.size() > 1 && upper(name[0]) && std::none_of(name.begin() + 1, name.end(), upper)) {
    return NameCase::kCapitalised;
  }
  return NameCase::kUpper;
}

void AppendName(std::string& out, std::string_view upperName, NameCase style) {
  for (std::size_t i = 0; i < upperName.size(); ++i) {
    const char c = upperName[i];
    const bool lower = style == NameCase::kLower || (style == NameCase::kCapitalised && i > 0);
    out.push_back(lower && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
}

void AppendCount(std::string& out, std::size_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<std::size_t>(result.ptr - digits));
}

}  // namespace

RecordEdits PlanEdits(const AdifRecord& record, const TargetFields& present,
                      const TargetTexts& values, unsigned targets, bool overwrite, bool mobile) {
  const std::string_view bytes = record.bytes;
  RecordEdits planned;
  for (std::size_t i = 0; i < kTargetCount; ++i) {
    const unsigned bit = 1u << i;
    if ((targets & bit) == 0) continue;
    const AdifField* field = present[i];
    const std::string_view value = values[i];
    if (field == nullptr) {
      if (!value.empty()) planned.appended |= bit;
      continue;
    }
    planned.present |= bit;
    if (!overwrite) continue;
    if (!value.empty()) {
      // ADIF's enumerations are read in any case: "20M" is the band already there.
      if (bit == kTargetBand ? SameIgnoringCase(TrimAdifSpace(field->data), value)
                             : field->data == value)
        continue;
      const std::size_t dataBegin = field->end - field->data.size();
      planned.edits[planned.count++] = {
          field->lengthBegin, field->end,
          bytes.substr(field->lengthEnd, dataBegin - field->lengthEnd), value, false};
      planned.changed |= bit;
    } else if (mobile && (bit & kEntityTargets) != 0) {
      // The stale field goes with the spacing after it, so the record keeps its layout.
      std::size_t end = field->end;
      while (end < record.eorBegin && IsAdifSpace(bytes[end]))
        ++end;
      // Stray text before it with a '<' still open ("<EOMATE") must not meet what follows
      // ("r>") and become a tag: one blank stays between them.
      const std::size_t gapBegin = field == &record.fields.front() ? 0 : (field - 1)->end;
      const std::string_view gap = bytes.substr(gapBegin, field->begin - gapBegin);
      const std::size_t open = gap.rfind('<');
      std::string_view keep;
      if (open != std::string_view::npos &&
          std::none_of(gap.begin() + static_cast<std::ptrdiff_t>(open) + 1, gap.end(),
                       [](char c) { return c == '>' || static_cast<unsigned char>(c) <= ' '; })) {
        keep = end > field->end ? bytes.substr(field->end, 1) : std::string_view(" ");
      }
      planned.edits[planned.count++] = {field->begin, end, keep, {}, true};
      planned.changed |= bit;
    }
  }
  planned.changed |= planned.appended;
  return planned;
}

void ApplyEdits(const AdifRecord& record, RecordEdits& planned, std::string& out) {
  const std::string_view bytes = record.bytes;
  auto& edits = planned.edits;
  // Seven at most: an insertion sort into the record's order.
  for (std::size_t e = 1; e < planned.count; ++e) {
    for (std::size_t f = e; f > 0 && edits[f].begin < edits[f - 1].begin; --f) {
      std::swap(edits[f], edits[f - 1]);
    }
  }
  std::size_t copied = 0;
  for (std::size_t e = 0; e < planned.count; ++e) {
    const Edit& edit = edits[e];
    out.append(bytes.substr(copied, edit.begin - copied));
    if (edit.remove) {
      out.append(edit.keep);
    } else {
      AppendCount(out, edit.value.size());
      out.append(edit.keep);
      out.append(edit.value);
    }
    copied = edit.end;
  }
  out.append(bytes.substr(copied, record.eorBegin - copied));
}

void AppendMissing(const AdifRecord& record, unsigned appended, const TargetTexts& values,
                   std::string& out) {
  const std::string_view bytes = record.bytes;
  // The record's separator is the spacing just before its <EOR>, never reaching into the data
  // of its last field.
  const std::size_t lastEnd = record.fields.empty() ? 0 : record.fields.back().end;
  std::size_t separatorBegin = record.eorBegin;
  while (separatorBegin > lastEnd && IsAdifSpace(bytes[separatorBegin - 1]))
    --separatorBegin;
  const std::string_view separator = bytes.substr(separatorBegin, record.eorBegin - separatorBegin);
  const NameCase style = CaseOf(record.eorName);
  for (std::size_t i = 0; i < kTargetCount; ++i) {
    if ((appended & (1u << i)) == 0) continue;
    out.push_back('<');
    AppendName(out, kTargetNames[i], style);
    out.push_back(':');
    AppendCount(out, values[i].size());
    out.push_back('>');
    out.append(values[i]);
    out.append(separator);
  }
  out.append(bytes.substr(record.eorBegin));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace quorvane
