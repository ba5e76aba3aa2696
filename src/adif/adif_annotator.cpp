#include "adif/adif_annotator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <utility>

#include "callsign/call_text.h"
#include "callsign/dxcc_entities.h"
#include "geo/adif_band.h"
#include "geo/geo_path.h"
#include "geo/locator.h"

namespace quorvane {

namespace {

constexpr std::size_t kTargetCount = 7;
constexpr std::array<std::string_view, kTargetCount> kTargetNames = {
    "DXCC", "COUNTRY", "CQZ", "ITUZ", "CONT", "DISTANCE", "BAND"};
constexpr std::size_t kDistance = 5;
constexpr std::size_t kBand = 6;

// The fields the annotation reads to fill the others.
enum Source : std::size_t {
  kCall,
  kDate,
  kTime,
  kGrid,
  kGridExtension,
  kMyGrid,
  kMyGridExtension,
  kFrequency,
  kAntennaPath,
  kSourceCount
};
constexpr std::array<std::string_view, kSourceCount> kSourceNames = {
    "CALL",          "QSO_DATE",          "TIME_ON", "GRIDSQUARE", "GRIDSQUARE_EXT",
    "MY_GRIDSQUARE", "MY_GRIDSQUARE_EXT", "FREQ",    "ANT_PATH"};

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
  std::array<const AdifField*, kSourceCount> source{};
  std::array<const AdifField*, kTargetCount> present{};

  std::string_view Data(Source which) const {
    return source[which] != nullptr ? source[which]->data : std::string_view();
  }
};

RecordFields FindFields(const AdifRecord& record) {
  RecordFields found;
  for (const AdifField& field : record.fields) {
    const std::string_view name = field.name;
    if (name.size() < 3 || name.size() > 17) continue;
    const AdifField** slot = nullptr;
    for (std::size_t i = 0; i < kSourceCount && slot == nullptr; ++i) {
      if (AdifNameIs(name, kSourceNames[i])) slot = &found.source[i];
    }
    for (std::size_t i = 0; i < kTargetCount && slot == nullptr; ++i) {
      if (AdifNameIs(name, kTargetNames[i])) slot = &found.present[i];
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
    values[0] = std::string_view(dxccDigits, static_cast<std::size_t>(dxccEnd - dxccDigits));
    if (mobile) return;
    values[1] = DxccEntityName(dxcc);
    values[2] = Zone(answer.cqZone, 40);
    values[3] = Zone(answer.ituZone, 90);
    values[4] = Continent(answer.continent);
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
  char distanceDigits[24] = {};
  std::array<std::string_view, kTargetCount> values;
};

// The centre of the cell a record's locator names: the field, with the two characters its
// extension holds after an eight-character one (ADIF keeps characters 9 and 10 apart). An
// extension that does not fit leaves the field's own cell, which is still right.
bool ReadLocator(std::string_view grid, std::string_view extension, GeoOutcome missing,
                 GeoOutcome bad, GeoPosition& position, GeoOutcome& problem, std::string& error) {
  grid = Trim(grid);
  extension = Trim(extension);
  if (grid.empty()) {
    problem = missing;
    return false;
  }
  if (grid.size() == 8 && extension.size() == 2) {
    char whole[10];
    grid.copy(whole, 8);
    extension.copy(whole + 8, 2);
    if (LocatorToPosition(std::string_view(whole, sizeof whole), position, error)) return true;
  }
  if (LocatorToPosition(grid, position, error)) return true;
  problem = bad;
  return false;
}

}  // namespace

// Geodesics already solved, by their two ends and the way round. Each costs microseconds, and a
// log's contacts mostly come from one MY_GRIDSQUARE and from squares met again and again.
class DistanceCache {
 public:
  // False with nothing found; then Remember what was worked out.
  bool Find(GeoPosition here, GeoPosition there, bool longPath, double& km) {
    slot_ = &entries_[Hash(here, there, longPath) % entries_.size()];
    if (!slot_->known || slot_->longPath != longPath || !Same(slot_->here, here) ||
        !Same(slot_->there, there)) {
      return false;
    }
    km = slot_->km;
    return true;
  }
  void Remember(GeoPosition here, GeoPosition there, bool longPath, double km) {
    *slot_ = {here, there, longPath, true, km};
  }

 private:
  struct Entry {
    GeoPosition here;
    GeoPosition there;
    bool longPath = false;
    bool known = false;
    double km = 0;
  };

  static bool Same(GeoPosition a, GeoPosition b) {
    return a.latitude == b.latitude && a.longitude == b.longitude;
  }
  static std::uint64_t Hash(GeoPosition here, GeoPosition there, bool longPath) {
    std::uint64_t hash = longPath ? 0x9E3779B97F4A7C15u : 0;
    for (const double value : {here.latitude, here.longitude, there.latitude, there.longitude}) {
      hash = (hash ^ std::bit_cast<std::uint64_t>(value)) * 0x100000001B3u;
      hash ^= hash >> 29;
    }
    return hash;
  }

  std::array<Entry, 1024> entries_{};
  Entry* slot_ = nullptr;
};

namespace {

// The distance in whole kilometres between the two ends of the contact, the way round its
// ANT_PATH gives (L, the long path; any other, the short one). A cell of four characters is some
// 100 km across and one of six some 5 km, so that decimals would claim a precision the locators
// of most logs do not have.
GeoOutcome Distance(const RecordFields& fields, const std::optional<GeoPosition>& from,
                    DistanceCache& known, TargetValues& target, std::string& error) {
  GeoPosition there;
  GeoPosition here;
  GeoOutcome problem = GeoOutcome::kFilled;
  if (!ReadLocator(fields.Data(kGrid), fields.Data(kGridExtension), GeoOutcome::kNoGrid,
                   GeoOutcome::kBadGrid, there, problem, error)) {
    return problem;
  }
  if (!Trim(fields.Data(kMyGrid)).empty() || !from) {
    if (!ReadLocator(fields.Data(kMyGrid), fields.Data(kMyGridExtension), GeoOutcome::kNoMyGrid,
                     GeoOutcome::kBadMyGrid, here, problem, error)) {
      return problem;
    }
  } else {
    here = *from;
  }
  const std::string_view antennaPath = Trim(fields.Data(kAntennaPath));
  const bool longPath = antennaPath == "L" || antennaPath == "l";
  double km = 0;
  if (!known.Find(here, there, longPath, km)) {
    GeoPath path;
    if (longPath) {
      if (!Wgs84Path(here, there, path, error)) return GeoOutcome::kBadMyGrid;
      km = path.longPathDistanceKm;
    } else if (!Wgs84Distance(here, there, km, error)) {
      return GeoOutcome::kBadMyGrid;
    }
    known.Remember(here, there, longPath, km);
  }
  char* const digits = target.distanceDigits;
  const auto end =
      std::to_chars(digits, digits + sizeof target.distanceDigits, std::llround(km)).ptr;
  target.values[kDistance] = std::string_view(digits, static_cast<std::size_t>(end - digits));
  return GeoOutcome::kFilled;
}

// FREQ as ADIF's Number: digits with at most one decimal point, after a minus sign or not.
// from_chars alone would also take "1e3", "inf" and "nan".
bool ReadMegahertz(std::string_view text, double& mhz) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  const std::size_t point = digits.find('.');
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (digits.size() == (point == std::string_view::npos ? 0 : 1) ||
      !std::all_of(digits.begin(), digits.end(), [&](char c) { return isDigit(c) || c == '.'; }) ||
      (point != std::string_view::npos && digits.find('.', point + 1) != std::string_view::npos)) {
    return false;
  }
  const char* end = text.data() + text.size();
  const auto [ptr, status] = std::from_chars(text.data(), end, mhz, std::chars_format::fixed);
  return status == std::errc() && ptr == end;
}

GeoOutcome Band(const RecordFields& fields, TargetValues& target) {
  const std::string_view text = Trim(fields.Data(kFrequency));
  if (text.empty()) return GeoOutcome::kNoFrequency;
  double mhz = 0;
  if (!ReadMegahertz(text, mhz)) return GeoOutcome::kBadFrequency;
  const std::optional<AdifBand> band = BandOfFrequency(mhz);
  if (!band) return GeoOutcome::kNoBand;
  target.values[kBand] = band->name;
  return GeoOutcome::kFilled;
}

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
  unsigned changed = 0;  // appended, replaced or taken out
  unsigned present = 0;  // asked for and there already
};

RecordEdits PlanEdits(const AdifRecord& record,
                      const std::array<const AdifField*, kTargetCount>& present,
                      const TargetValues& target, unsigned targets, bool overwrite, bool mobile) {
  const std::string_view bytes = record.bytes;
  RecordEdits planned;
  for (std::size_t i = 0; i < kTargetCount; ++i) {
    const unsigned bit = 1u << i;
    if ((targets & bit) == 0) continue;
    const AdifField* field = present[i];
    const std::string_view value = target.values[i];
    if (field == nullptr) {
      if (!value.empty()) planned.appended |= bit;
      continue;
    }
    planned.present |= bit;
    if (!overwrite) continue;
    if (!value.empty()) {
      // ADIF's enumerations are read in any case: "20M" is the band already there.
      if (i == kBand ? SameName(Trim(field->data), value) : field->data == value) continue;
      const std::size_t dataBegin = field->end - field->data.size();
      planned.edits[planned.count++] = {
          field->lengthBegin, field->end,
          bytes.substr(field->lengthEnd, dataBegin - field->lengthEnd), value, false};
      planned.changed |= bit;
    } else if (mobile && (bit & kEntityTargets) != 0) {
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
      planned.changed |= bit;
    }
  }
  planned.changed |= planned.appended;
  return planned;
}

// Appends the record up to its <EOR> with the edits made.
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
                " is none of the fields filled here (DXCC, COUNTRY, CQZ, ITUZ, CONT, DISTANCE, "
                "BAND)";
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

AdifAnnotator::~AdifAnnotator() = default;

RecordResult AdifAnnotator::Annotate(const AdifRecord& record, std::string& out) {
  RecordResult result;
  const RecordFields fields = FindFields(record);
  result.call = fields.Data(kCall);
  result.qsoDate = fields.Data(kDate);
  TargetValues values;

  // Whether the entity fields are to be written; when not, result.outcome tells why.
  const bool entity = [&] {
    if ((options_.targets & kEntityTargets) == 0) {
      result.outcome = RecordOutcome::kNotAsked;
      return false;
    }
    // Text that is no call (a blank inside, a control, a byte outside ASCII, '<') is unresolved
    // by the same rule as every other way a call comes in, never read as the call it begins
    // with.
    call_ = CallText(result.call);
    if (call_.empty()) {
      result.outcome =
          Trim(result.call).empty() ? RecordOutcome::kNoCall : RecordOutcome::kUnresolved;
      return false;
    }
    const QsoAnswer answer = resolver_.Resolve(call_, TimeOf(result.qsoDate, fields.Data(kTime)));
    if (answer.kind == QsoKind::kUnresolved || answer.kind == QsoKind::kInvalidOperation) {
      result.outcome = answer.kind == QsoKind::kUnresolved ? RecordOutcome::kUnresolved
                                                           : RecordOutcome::kInvalidOperation;
      return false;
    }
    // An entity number that is not ADIF's (a crafted or damaged file) names nothing to write.
    if (answer.kind == QsoKind::kEntity && DxccEntityName(answer.dxcc).empty()) {
      result.outcome = RecordOutcome::kUnresolved;
      return false;
    }
    result.mobile = answer.kind != QsoKind::kEntity;
    result.whitelistBlocked = answer.whitelistBlocked;
    result.outsideEntityDates = answer.outsideEntityDates;
    values.Fill(answer, result.mobile);
    if (!options_.overwrite && Disagrees(fields, values)) {
      result.outcome = RecordOutcome::kConflict;
      return false;
    }
    return true;
  }();

  // DISTANCE and BAND come from the record's own fields, whatever became of its call; one the
  // record has and keeps is not worked out at all.
  const auto geo = [&](unsigned target, std::size_t index, GeoOutcome& outcome, auto fill) {
    if ((options_.targets & target) == 0) return;
    outcome = fields.present[index] != nullptr && !options_.overwrite ? GeoOutcome::kKept : fill();
  };
  geo(kTargetDistance, kDistance, result.distance, [&] {
    // Made at the first distance asked for, so that an annotator that fills none (and the
    // fuzzer's many) does not pay for it.
    if (!distances_) distances_ = std::make_unique<DistanceCache>();
    return Distance(fields, options_.from, *distances_, values, error_);
  });
  geo(kTargetBand, kBand, result.band, [&] { return Band(fields, values); });

  const unsigned targets =
      (entity ? options_.targets & kEntityTargets : 0) | (options_.targets & kGeoTargets);
  RecordEdits edits =
      PlanEdits(record, fields.present, values, targets, options_.overwrite, result.mobile);
  if (entity) {
    // Kept when a field asked for was there; otherwise the answer has nothing for the fields
    // asked for (ITUZ from Club Log's data, COUNTRY of a mobile call).
    result.outcome = (edits.changed & kEntityTargets) != 0   ? RecordOutcome::kFilled
                     : (edits.present & kEntityTargets) != 0 ? RecordOutcome::kKept
                                                             : RecordOutcome::kNothingToFill;
  }
  // A value worked out but not written equals the one the record has.
  for (const auto& [bit, outcome] :
       {std::pair{kTargetDistance, &result.distance}, std::pair{kTargetBand, &result.band}}) {
    if ((edits.changed & bit) != 0) {
      *outcome = GeoOutcome::kFilled;
    } else if (*outcome == GeoOutcome::kFilled) {
      *outcome = GeoOutcome::kKept;
    }
  }
  if (edits.count == 0 && edits.appended == 0) {
    out.append(record.bytes);
    return result;
  }
  ApplyEdits(record, edits, out);
  AppendMissing(record, edits.appended, values, out);
  return result;
}

}  // namespace quorvane
