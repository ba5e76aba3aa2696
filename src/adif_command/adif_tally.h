// What became of a log's records: the counts the summary line gives and the report's rows, one
// for each record not filled, filled with notes, or given no DISTANCE or BAND asked for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "adif/adif_annotator.h"

namespace quorvane {

class AdifTally {
 public:
  // targets: the fields asked for (AdifTarget's bits).
  explicit AdifTally(unsigned targets) : targets_(targets) {}

  // The day of the data the contacts are judged with (yyyymmdd): a contact dated after it may
  // belong to an entity or prefix the data does not know yet.
  void JudgeWith(std::string dataDate) { dataDate_ = std::move(dataDate); }

  // Counts the record's result and appends its row, if it has one, to report (null: none is
  // written): its number, CALL, QSO_DATE and why, a TSV line.
  void Count(const RecordResult& result, std::string* report);

  std::uint64_t Records() const { return counts_.records; }

  // "N records: N filled, N kept, ..." with the notes that were counted, then DISTANCE's and
  // BAND's counts when asked for.
  std::string Summary() const;

 private:
  struct Counts {
    std::uint64_t records = 0;
    std::uint64_t filled = 0;
    std::uint64_t kept = 0;
    std::uint64_t unresolved = 0;
    std::uint64_t invalid = 0;
    std::uint64_t mobile = 0;
    std::uint64_t whitelistBlocked = 0;
    std::uint64_t outsideEntityDates = 0;
    std::uint64_t conflicts = 0;
    std::uint64_t afterData = 0;
    // DISTANCE and BAND, when asked for: filled, kept, neither.
    std::uint64_t geo[2][3] = {};
  };

  bool AfterData(const RecordResult& result) const;
  std::string CountGeo(const RecordResult& result);
  void ReportNotes(const RecordResult& result, bool afterData, const std::string& geoNotes,
                   std::string* report) const;
  void ReportRow(const RecordResult& result, std::string_view why, std::string* report) const;
  // The summary's counts of notes, only when there are any.
  std::string NoteCounts() const;

  unsigned targets_;
  std::string dataDate_;  // yyyymmdd; empty when the data tells none
  Counts counts_;
};

}  // namespace quorvane
