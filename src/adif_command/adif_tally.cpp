#include "adif_command/adif_tally.h"

#include "platform/stream_text.h"

namespace quorvane {

namespace {

// Record fields as one TSV cell, every control as the glyph the screen shows for it: a tab or a
// line end would break the table, an escape would act on the terminal that shows it.
void AppendCell(std::string& out, std::string_view text) {
  platform::AppendShownStreamText(out, text);
}

std::string_view WhyNotFilled(RecordOutcome outcome) {
  switch (outcome) {
    case RecordOutcome::kKept:
      return "already filled";
    case RecordOutcome::kNothingToFill:
      return "nothing to fill";
    case RecordOutcome::kConflict:
      return "conflict: the log's DXCC or COUNTRY names another entity";
    case RecordOutcome::kUnresolved:
      return "unresolved";
    case RecordOutcome::kInvalidOperation:
      return "invalid operation";
    case RecordOutcome::kNoCall:
      return "no CALL";
    case RecordOutcome::kFilled:
    case RecordOutcome::kNotAsked:
      break;
  }
  return {};
}

// Why DISTANCE or BAND was not given; empty when it was, or was there already.
std::string_view WhyNotGiven(GeoOutcome outcome) {
  switch (outcome) {
    case GeoOutcome::kNoGrid:
      return "no GRIDSQUARE";
    case GeoOutcome::kBadGrid:
      return "GRIDSQUARE is no locator";
    case GeoOutcome::kNoMyGrid:
      return "no MY_GRIDSQUARE and no --from";
    case GeoOutcome::kBadMyGrid:
      return "MY_GRIDSQUARE is no locator";
    case GeoOutcome::kNoFrequency:
      return "no FREQ";
    case GeoOutcome::kBadFrequency:
      return "FREQ is no number";
    case GeoOutcome::kNoBand:
      return "FREQ is in no ADIF band";
    case GeoOutcome::kNotAsked:
    case GeoOutcome::kFilled:
    case GeoOutcome::kKept:
      break;
  }
  return {};
}

constexpr std::string_view kAfterData = "dated after the data";

// The notes on a filled record for the report's why; empty for none.
std::string NotesOf(const RecordResult& result, bool afterData) {
  std::string notes;
  if (result.whitelistBlocked) notes = "filled; whitelisted entity, call not listed for it";
  if (result.outsideEntityDates) {
    notes += notes.empty() ? "filled; " : "; ";
    notes += "entity did not exist then";
  }
  if (afterData) {
    notes += notes.empty() ? "filled; " : "; ";
    notes += kAfterData;
  }
  return notes;
}

}  // namespace

// Whether the contact is dated after the data: its QSO_DATE, eight digits, comes later.
bool AdifTally::AfterData(const RecordResult& result) const {
  if (dataDate_.empty() || result.qsoDate.size() != 8) return false;
  for (const char c : result.qsoDate) {
    if (c < '0' || c > '9') return false;
  }
  return result.qsoDate > dataDate_;
}

void AdifTally::Count(const RecordResult& result, std::string* report) {
  ++counts_.records;
  const bool afterData = AfterData(result);
  counts_.afterData += afterData;
  if (result.mobile) ++counts_.mobile;
  counts_.whitelistBlocked += result.whitelistBlocked;
  counts_.outsideEntityDates += result.outsideEntityDates;
  const std::string geoNotes = CountGeo(result);
  switch (result.outcome) {
    case RecordOutcome::kNotAsked:
      if (!geoNotes.empty()) ReportRow(result, geoNotes, report);
      return;
    case RecordOutcome::kFilled:
      ++counts_.filled;
      ReportNotes(result, afterData, geoNotes, report);
      return;
    case RecordOutcome::kKept:
    case RecordOutcome::kNothingToFill:  // left as it was, like a kept record
      ++counts_.kept;
      break;
    case RecordOutcome::kConflict:
      ++counts_.conflicts;
      break;
    case RecordOutcome::kUnresolved:
    case RecordOutcome::kNoCall:
      ++counts_.unresolved;
      break;
    case RecordOutcome::kInvalidOperation:
      ++counts_.invalid;
      break;
  }
  std::string why(WhyNotFilled(result.outcome));
  if (afterData) why += "; " + std::string(kAfterData);
  if (!geoNotes.empty()) why += "; " + geoNotes;
  ReportRow(result, why, report);
}

// Counts DISTANCE and BAND; gives why either was not given ("DISTANCE: no GRIDSQUARE"), for
// the report.
std::string AdifTally::CountGeo(const RecordResult& result) {
  std::string notes;
  const GeoOutcome outcomes[2] = {result.distance, result.band};
  for (int i = 0; i < 2; ++i) {
    if (outcomes[i] == GeoOutcome::kNotAsked) continue;
    const std::string_view why = WhyNotGiven(outcomes[i]);
    ++counts_.geo[i][outcomes[i] == GeoOutcome::kFilled ? 0 : why.empty() ? 1 : 2];
    if (why.empty()) continue;
    if (!notes.empty()) notes += "; ";
    notes += i == 0 ? "DISTANCE: " : "BAND: ";
    notes += why;
  }
  return notes;
}

void AdifTally::ReportNotes(const RecordResult& result, bool afterData, const std::string& geoNotes,
                            std::string* report) const {
  if (report == nullptr) return;
  std::string notes = NotesOf(result, afterData);
  if (!geoNotes.empty()) notes += (notes.empty() ? "filled; " : "; ") + geoNotes;
  if (!notes.empty()) ReportRow(result, notes, report);
}

// One line of the report: the record's number, its CALL and QSO_DATE, and why.
void AdifTally::ReportRow(const RecordResult& result, std::string_view why,
                          std::string* report) const {
  if (report == nullptr) return;
  std::string& out = *report;
  out.append(std::to_string(counts_.records));
  out.push_back('\t');
  AppendCell(out, result.call);
  out.push_back('\t');
  AppendCell(out, result.qsoDate);
  out.push_back('\t');
  out.append(why);
  out.push_back('\n');
}

// The summary's counts of notes, only when there are any.
std::string AdifTally::NoteCounts() const {
  std::string text;
  if (counts_.whitelistBlocked > 0)
    text += ", " + std::to_string(counts_.whitelistBlocked) + " whitelist-blocked";
  if (counts_.outsideEntityDates > 0)
    text += ", " + std::to_string(counts_.outsideEntityDates) + " outside entity dates";
  if (counts_.conflicts > 0) text += ", " + std::to_string(counts_.conflicts) + " conflicts";
  if (counts_.afterData > 0) {
    text += ", " + std::to_string(counts_.afterData) + " " + std::string(kAfterData) + " (" +
            dataDate_ + ")";
  }
  return text;
}

std::string AdifTally::Summary() const {
  std::string text = std::to_string(counts_.records) + " records";
  if ((targets_ & kEntityTargets) != 0) {
    text += ": " + std::to_string(counts_.filled) + " filled, " + std::to_string(counts_.kept) +
            " kept, " + std::to_string(counts_.unresolved) + " unresolved, " +
            std::to_string(counts_.invalid) + " invalid, " + std::to_string(counts_.mobile) +
            " mobile" + NoteCounts();
  }
  const unsigned geoTargets[2] = {kTargetDistance, kTargetBand};
  for (int i = 0; i < 2; ++i) {
    if ((targets_ & geoTargets[i]) == 0) continue;
    text += std::string(i == 0 ? "; DISTANCE: " : "; BAND: ") + std::to_string(counts_.geo[i][0]) +
            " filled, " + std::to_string(counts_.geo[i][1]) + " kept, " +
            std::to_string(counts_.geo[i][2]) + " not given";
  }
  return text;
}

}  // namespace quorvane
