#include "adif/adif_annotator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "adif/dxcc_entities.h"
#include "callsign/call_text.h"

namespace quorvane {

namespace {

constexpr std::size_t kTargetCount = 5;
constexpr std::array<std::string_view, kTargetCount> kTargetNames = {"DXCC", "COUNTRY", "CQZ",
                                                                     "ITUZ", "CONT"};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

// Digits only, exactly count of them.
bool ReadNumber(std::string_view text, std::int32_t& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end && text.front() != '-' && text.front() != '+';
}

QsoTime TimeOf(std::string_view date, std::string_view timeOn) {
  QsoTime time;
  date = Trim(date);
  timeOn = Trim(timeOn);
  std::int32_t value = 0;
  if (date.size() == 8 && ReadNumber(date, value)) time.date = value;
  if (timeOn.empty()) return time;
  time.timeOnUnreadable = true;
  if ((timeOn.size() == 4 || timeOn.size() == 6) && ReadNumber(timeOn, value)) {
    const std::int32_t hhmmss = timeOn.size() == 4 ? value * 100 : value;
    const std::int32_t hours = hhmmss / 10000, minutes = hhmmss / 100 % 100, seconds = hhmmss % 100;
    if (hours < 24 && minutes < 60 && seconds < 60) {
      time.secondOfDay = hours * 3600 + minutes * 60 + seconds;
      time.timeOnUnreadable = false;
    }
  }
  return time;
}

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

// A change to the record's bytes: [begin, end) replaced by keep (a run of the record's own
// bytes, kept) and then value as a field's length and data; a removal writes keep alone.
struct Edit {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string_view keep;
  std::string_view value;
  bool remove = false;
};

// The fields the annotation reads and fills. The first of repeated fields is the record's, as
// readers that keep one value take it.
struct RecordFields {
  const AdifField* call = nullptr;
  const AdifField* date = nullptr;
  const AdifField* time = nullptr;
  std::array<const AdifField*, kTargetCount> present{};
};

RecordFields FindFields(const AdifRecord& record) {
  RecordFields found;
  for (const AdifField& field : record.fields) {
    const std::string_view name = field.name;
    if (name.size() < 3 || name.size() > 8) continue;
    const AdifField** slot = nullptr;
    if (AdifNameIs(name, "CALL")) {
      slot = &found.call;
    } else if (AdifNameIs(name, "QSO_DATE")) {
      slot = &found.date;
    } else if (AdifNameIs(name, "TIME_ON")) {
      slot = &found.time;
    } else {
      for (std::size_t i = 0; i < kTargetCount; ++i) {
        if (AdifNameIs(name, kTargetNames[i])) slot = &found.present[i];
      }
    }
    if (slot != nullptr && *slot == nullptr) *slot = &field;
  }
  return found;
}

// What each target field is to hold. A mobile contact is in no entity: it has a DXCC of 0 and
// none of the rest.
struct TargetValues {
  TargetValues() = default;
  TargetValues(const TargetValues&) = delete;  // the DXCC value points into its own digits
  TargetValues& operator=(const TargetValues&) = delete;

  // The data's values go into the log only when they are what ADIF allows: a zone in its
  // range, one of the seven continents; anything else (a crafted file's escape sequences or
  // megabyte of digits) is left out as a value the data does not give.
  void Fill(const QsoAnswer& answer, bool mobile) {
    const int dxcc = mobile ? 0 : answer.dxcc;
    const auto dxccEnd = std::to_chars(dxccDigits, dxccDigits + sizeof dxccDigits, dxcc).ptr;
    values = {std::string_view(dxccDigits, static_cast<std::size_t>(dxccEnd - dxccDigits)),
              mobile ? std::string_view() : DxccEntityName(dxcc),
              mobile ? std::string_view() : Zone(answer.cqZone, 40),
              mobile ? std::string_view() : Zone(answer.ituZone, 90),
              mobile ? std::string_view() : Continent(answer.continent)};
  }

  static std::string_view Zone(std::string_view text, std::int32_t last) {
    std::int32_t zone = 0;
    return text.size() <= 2 && ReadNumber(text, zone) && zone >= 1 && zone <= last
               ? text
               : std::string_view();
  }

  static std::string_view Continent(std::string_view text) {
    for (const std::string_view known : {"AF", "AN", "AS", "EU", "NA", "OC", "SA"}) {
      if (text == known) return text;
    }
    return {};
  }

  char dxccDigits[16] = {};
  std::array<std::string_view, kTargetCount> values;
};

bool SameName(std::string_view a, std::string_view b) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return upper(x) == upper(y); });
}

// Whether the entity the record names already disagrees with the answer: its DXCC number when
// it has one, else its COUNTRY against ADIF's name. Nothing is added to such a record, which
// names an entity the call does not give.
bool Disagrees(const RecordFields& fields, const TargetValues& target) {
  // An empty field names nothing.
  const std::string_view dxcc = fields.present[0] ? Trim(fields.present[0]->data) : "";
  if (!dxcc.empty()) {
    std::int32_t given = 0;
    std::int32_t answered = 0;
    return !ReadNumber(dxcc, given) || !ReadNumber(target.values[0], answered) || given != answered;
  }
  const std::string_view country = fields.present[1] ? Trim(fields.present[1]->data) : "";
  return !country.empty() && !target.values[1].empty() && !SameName(country, target.values[1]);
}

// The changes to fields the record has, and the targets it lacks (as bits), which go before its
// <EOR>.
struct RecordEdits {
  std::array<Edit, kTargetCount> edits{};
  std::size_t count = 0;
  unsigned appended = 0;
  bool kept = false;  // a field asked for is there already, and stays
};

RecordEdits PlanEdits(const AdifRecord& record,
                      const std::array<const AdifField*, kTargetCount>& present,
                      const TargetValues& target, AnnotateOptions options, bool mobile) {
  const std::string_view bytes = record.bytes;
  RecordEdits planned;
  for (std::size_t i = 0; i < kTargetCount; ++i) {
    if ((options.targets & (1u << i)) == 0) continue;
    const AdifField* field = present[i];
    const std::string_view value = target.values[i];
    if (field == nullptr) {
      if (!value.empty()) planned.appended |= 1u << i;
      continue;
    }
    planned.kept = true;
    if (!options.overwrite) continue;
    if (!value.empty()) {
      if (field->data == value) continue;
      const std::size_t dataBegin = field->end - field->data.size();
      planned.edits[planned.count++] = {
          field->lengthBegin, field->end,
          bytes.substr(field->lengthEnd, dataBegin - field->lengthEnd), value, false};
    } else if (mobile) {
      // The stale field goes with the spacing after it, so the record keeps its layout.
      std::size_t end = field->end;
      while (end < record.eorBegin && IsSpace(bytes[end]))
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
    }
  }
  return planned;
}

// Appends the record up to its <EOR> with the edits made.
void ApplyEdits(const AdifRecord& record, RecordEdits& planned, std::string& out) {
  const std::string_view bytes = record.bytes;
  auto& edits = planned.edits;
  // Five at most: an insertion sort into the record's order.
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

// Appends the fields the record lacks and then its <EOR> and what follows it.
void AppendMissing(const AdifRecord& record, unsigned appended, const TargetValues& target,
                   std::string& out) {
  const std::string_view bytes = record.bytes;
  // The record's separator is the spacing just before its <EOR>, never reaching into the data
  // of its last field.
  const std::size_t lastEnd = record.fields.empty() ? 0 : record.fields.back().end;
  std::size_t separatorBegin = record.eorBegin;
  while (separatorBegin > lastEnd && IsSpace(bytes[separatorBegin - 1]))
    --separatorBegin;
  const std::string_view separator = bytes.substr(separatorBegin, record.eorBegin - separatorBegin);
  const NameCase style = CaseOf(record.eorName);
  for (std::size_t i = 0; i < kTargetCount; ++i) {
    if ((appended & (1u << i)) == 0) continue;
    out.push_back('<');
    AppendName(out, kTargetNames[i], style);
    out.push_back(':');
    AppendCount(out, target.values[i].size());
    out.push_back('>');
    out.append(target.values[i]);
    out.append(separator);
  }
  out.append(bytes.substr(record.eorBegin));
}

}  // namespace

bool ParseAdifTargets(std::string_view list, unsigned& targets, std::string& problem) {
  targets = 0;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view name = Trim(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    if (name.empty()) continue;
    std::size_t index = 0;
    while (index < kTargetCount && !AdifNameIs(name, kTargetNames[index]))
      ++index;
    if (index == kTargetCount) {
      problem = "--fields: " + std::string(name) +
                " is none of the fields filled here (DXCC, COUNTRY, CQZ, ITUZ, CONT)";
      return false;
    }
    targets |= 1u << index;
  }
  if (targets == 0) {
    problem = "--fields: the list is empty";
    return false;
  }
  return true;
}

AdifAnnotator::AdifAnnotator(QsoResolver& resolver, AnnotateOptions options)
    : resolver_(resolver), options_(options) {}

RecordResult AdifAnnotator::Annotate(const AdifRecord& record, std::string& out) {
  RecordResult result;
  const RecordFields fields = FindFields(record);
  if (fields.call != nullptr) result.call = fields.call->data;
  if (fields.date != nullptr) result.qsoDate = fields.date->data;

  // Text that is no call (a blank inside, a control, a byte outside ASCII, '<') is unresolved
  // by the same rule as every other way a call comes in, never read as the call it begins with.
  call_ = CallText(result.call);
  if (call_.empty()) {
    result.outcome =
        Trim(result.call).empty() ? RecordOutcome::kNoCall : RecordOutcome::kUnresolved;
    out.append(record.bytes);
    return result;
  }
  const QsoAnswer answer =
      resolver_.Resolve(call_, TimeOf(result.qsoDate, fields.time ? fields.time->data : ""));
  if (answer.kind == QsoKind::kUnresolved || answer.kind == QsoKind::kInvalidOperation) {
    result.outcome = answer.kind == QsoKind::kUnresolved ? RecordOutcome::kUnresolved
                                                         : RecordOutcome::kInvalidOperation;
    out.append(record.bytes);
    return result;
  }
  // An entity number that is not ADIF's (a crafted or damaged file) names nothing to write.
  if (answer.kind == QsoKind::kEntity && DxccEntityName(answer.dxcc).empty()) {
    result.outcome = RecordOutcome::kUnresolved;
    out.append(record.bytes);
    return result;
  }
  result.mobile = answer.kind != QsoKind::kEntity;
  result.whitelistBlocked = answer.whitelistBlocked;
  result.outsideEntityDates = answer.outsideEntityDates;

  TargetValues values;
  values.Fill(answer, result.mobile);
  if (!options_.overwrite && Disagrees(fields, values)) {
    result.outcome = RecordOutcome::kConflict;
    out.append(record.bytes);
    return result;
  }
  RecordEdits edits = PlanEdits(record, fields.present, values, options_, result.mobile);
  if (edits.count == 0 && edits.appended == 0) {
    // Kept when a field asked for was there; otherwise the answer has nothing for the fields
    // asked for (ITUZ from Club Log's data, COUNTRY of a mobile call).
    result.outcome = edits.kept ? RecordOutcome::kKept : RecordOutcome::kNothingToFill;
    out.append(record.bytes);
    return result;
  }
  result.outcome = RecordOutcome::kFilled;
  ApplyEdits(record, edits, out);
  AppendMissing(record, edits.appended, values, out);
  return result;
}

}  // namespace quorvane
