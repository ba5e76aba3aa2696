#include "adif/adif_annotator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "adif/adif_record_edits.h"
#include "callsign/call_text.h"
#include "callsign/dxcc_entities.h"

namespace quorvane {

namespace {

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

// Digits only, exactly count of them.
bool ReadNumber(std::string_view text, std::int32_t& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end && text.front() != '-' && text.front() != '+';
}

QsoTime TimeOf(std::string_view date, std::string_view timeOn) {
  QsoTime time;
  date = TrimAdifSpace(date);
  timeOn = TrimAdifSpace(timeOn);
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

  void SetDistance(long long km) {
    const auto end = std::to_chars(distanceDigits, distanceDigits + sizeof distanceDigits, km).ptr;
    values[kDistance] =
        std::string_view(distanceDigits, static_cast<std::size_t>(end - distanceDigits));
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
  TargetTexts values;
};

// Whether the entity the record names already disagrees with the answer: its DXCC number when
// it has one, else its COUNTRY against ADIF's name. Nothing is added to such a record, which
// names an entity the call does not give.
bool Disagrees(const RecordFields& fields, const TargetValues& target) {
  // An empty field names nothing.
  const std::string_view dxcc = fields.present[0] ? TrimAdifSpace(fields.present[0]->data) : "";
  if (!dxcc.empty()) {
    std::int32_t given = 0;
    std::int32_t answered = 0;
    return !ReadNumber(dxcc, given) || !ReadNumber(target.values[0], answered) || given != answered;
  }
  const std::string_view country = fields.present[1] ? TrimAdifSpace(fields.present[1]->data) : "";
  return !country.empty() && !target.values[1].empty() &&
         !SameIgnoringCase(country, target.values[1]);
}

// Whether the entity fields are to be written; when not, result.outcome tells why. call is room
// for the call read.
bool ResolveEntity(QsoResolver& resolver, const AnnotateOptions& options,
                   const RecordFields& fields, std::string& call, RecordResult& result,
                   TargetValues& values) {
  if ((options.targets & kEntityTargets) == 0) {
    result.outcome = RecordOutcome::kNotAsked;
    return false;
  }
  // Text that is no call (a blank inside, a control, a byte outside ASCII, '<') is unresolved
  // by the same rule as every other way a call comes in, never read as the call it begins
  // with.
  call = CallText(result.call);
  if (call.empty()) {
    result.outcome =
        TrimAdifSpace(result.call).empty() ? RecordOutcome::kNoCall : RecordOutcome::kUnresolved;
    return false;
  }
  const QsoAnswer answer = resolver.Resolve(call, TimeOf(result.qsoDate, fields.Data(kTime)));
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
  if (!options.overwrite && Disagrees(fields, values)) {
    result.outcome = RecordOutcome::kConflict;
    return false;
  }
  return true;
}

// DISTANCE and BAND come from the record's own fields, whatever became of its call; one the
// record has and keeps is not worked out at all. distances is made at the first distance asked
// for, so that an annotator that fills none (and the fuzzer's many) does not pay for it.
void WorkOutGeo(const RecordFields& fields, const AnnotateOptions& options,
                std::unique_ptr<DistanceCache>& distances, RecordResult& result,
                TargetValues& values, std::string& error) {
  const auto geo = [&](unsigned target, std::size_t index, GeoOutcome& outcome, auto fill) {
    if ((options.targets & target) == 0) return;
    outcome = fields.present[index] != nullptr && !options.overwrite ? GeoOutcome::kKept : fill();
  };
  geo(kTargetDistance, kDistance, result.distance, [&] {
    if (!distances) distances = std::make_unique<DistanceCache>();
    const DistanceSources sources{fields.Data(kGrid), fields.Data(kGridExtension),
                                  fields.Data(kMyGrid), fields.Data(kMyGridExtension),
                                  fields.Data(kAntennaPath)};
    long long km = 0;
    const GeoOutcome outcome = Distance(sources, options.from, *distances, km, error);
    if (outcome == GeoOutcome::kFilled) values.SetDistance(km);
    return outcome;
  });
  geo(kTargetBand, kBand, result.band,
      [&] { return Band(fields.Data(kFrequency), values.values[kBand]); });
}

// What became of the fields, by the edits planned: the entity's (when written) and DISTANCE's
// and BAND's.
void SettleOutcomes(const RecordEdits& edits, bool entity, RecordResult& result) {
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
}

}  // namespace

bool ParseAdifTargets(std::string_view list, unsigned& targets, std::string& problem) {
  targets = 0;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view name = TrimAdifSpace(list.substr(0, comma));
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
  const bool entity = ResolveEntity(resolver_, options_, fields, call_, result, values);
  WorkOutGeo(fields, options_, distances_, result, values, error_);
  const unsigned targets =
      (entity ? options_.targets & kEntityTargets : 0) | (options_.targets & kGeoTargets);
  RecordEdits edits =
      PlanEdits(record, fields.present, values.values, targets, options_.overwrite, result.mobile);
  SettleOutcomes(edits, entity, result);
  if (edits.count == 0 && edits.appended == 0) {
    out.append(record.bytes);
    return result;
  }
  ApplyEdits(record, edits, out);
  AppendMissing(record, edits.appended, values.values, out);
  return result;
}

}  // namespace quorvane
