// The ADI form of ADIF, scanned in text so that it can be written back byte for byte: a record is
// the run of bytes from the end of the previous one through its <EOR> tag, and its fields are
// offsets into those bytes. Field names, EOH and EOR are matched without regard to case; lengths
// count bytes; whatever lies between fields (spacing, line ends, comments) is kept, never read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// <NAME:LENGTH[:TYPE]>DATA; every offset counts from the start of the record's bytes.
struct AdifField {
  std::string_view name;  // as written
  std::string_view data;
  std::size_t begin = 0;        // the '<'
  std::size_t lengthBegin = 0;  // the length's digits
  std::size_t lengthEnd = 0;
  std::size_t end = 0;  // past the data
};

struct AdifRecord {
  std::string_view bytes;  // through the '>' of <EOR>
  std::vector<AdifField> fields;
  std::size_t eorBegin = 0;
  std::string_view eorName;  // "EOR", "eor", ... as written
};

enum class AdifScan { kDone, kNeedMore, kEnd, kBad };

struct AdifProblem {
  std::size_t offset = 0;  // from the start of the text scanned
  std::string what;
};

// No real header or record comes near this; past it the file is taken for damaged (a field's
// declared length gone wrong) rather than held in memory.
inline constexpr std::size_t kMaxAdifRecordBytes = 8 * 1024 * 1024;

// Where a scan that asked for more (kNeedMore) stopped. Handed back with the same text and more
// after it, the scan goes on from there rather than from the start, so that a header or record
// arriving in many small reads costs time in proportion to its length, not to its square. A
// record scan keeps the fields it found in the record; their views are set again when it ends.
struct AdifScanState {
  std::size_t pos = 0;
  bool begun = false;      // header: past the byte-order mark and the spacing before it
  bool textFirst = false;  // header: the log begins with text, not a tag
  bool sawEor = false;     // header: an <EOR> came before any <EOH>
  std::string longField;   // header: the field whose data has not all arrived, as a message
};

// Case-insensitive equality with a name given in upper case.
bool AdifNameIs(std::string_view name, std::string_view upperName);

// The spacing that may stand around a field's data and between fields.
inline bool IsAdifSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The text without the spacing around it.
inline std::string_view TrimAdifSpace(std::string_view text) {
  while (!text.empty() && IsAdifSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsAdifSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

// The header at the start of a log: kDone with its length (0: the log has none, its first
// bytes already belong to the first record), kNeedMore when more of the log is needed to tell
// (only when !atEnd), kBad with the problem (an ADX file; a text with no <EOH> and no <EOR>; a
// field running past the end). Free text in a header may hold a '<' that begins no tag, and a
// log that begins with text has its header end at <EOH> even when that text shows an <EOR>.
AdifScan ScanAdifHeader(std::string_view text, bool atEnd, std::size_t& length,
                        AdifProblem& problem);
AdifScan ScanAdifHeader(std::string_view text, bool atEnd, std::size_t& length,
                        AdifProblem& problem, AdifScanState& state);

// The record at the start of text: kDone with record filled (its views point into text),
// kEnd when the rest holds no field and no <EOR> (only at the end of the log), kNeedMore, or
// kBad. A '<' that begins no well-formed tag is text between fields, as ADIF has it.
AdifScan ScanAdifRecord(std::string_view text, bool atEnd, AdifRecord& record,
                        AdifProblem& problem);
AdifScan ScanAdifRecord(std::string_view text, bool atEnd, AdifRecord& record, AdifProblem& problem,
                        AdifScanState& state);

}  // namespace quorvane
