#include "adif/adif_scan.h"

#include <algorithm>
#include <cstring>

namespace quorvane {

namespace {

// Longer names and type indicators than any ADIF defines; a longer run is no tag.
constexpr std::size_t kMaxNameLength = 256;
constexpr std::size_t kMaxTypeLength = 16;
constexpr std::size_t kMaxLengthDigits = 15;

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

struct Tag {
  std::string_view name;
  bool hasLength = false;
  std::size_t length = 0;
  std::size_t lengthBegin = 0;
  std::size_t lengthEnd = 0;
  std::size_t end = 0;  // past the '>'
};

enum class TagScan { kTag, kNeedMore, kCut, kBad };

// The tag whose '<' is at text[at]. kNeedMore when text ends inside what could still be a tag,
// kCut when the log does.
TagScan ScanTag(std::string_view text, std::size_t at, bool atEnd, Tag& tag) {
  const std::size_t size = text.size();
  const auto more = [atEnd] { return atEnd ? TagScan::kCut : TagScan::kNeedMore; };
  std::size_t i = at + 1;
  while (i < size && text[i] != ':' && text[i] != '>') {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '<' || c <= ' ' || i - at > kMaxNameLength) return TagScan::kBad;
    ++i;
  }
  if (i >= size) return more();
  if (i == at + 1) return TagScan::kBad;
  tag.name = text.substr(at + 1, i - at - 1);
  tag.hasLength = false;
  if (text[i] == ':') {
    tag.lengthBegin = ++i;
    std::size_t length = 0;
    while (i < size && text[i] >= '0' && text[i] <= '9') {
      if (i - tag.lengthBegin >= kMaxLengthDigits) return TagScan::kBad;
      length = length * 10 + static_cast<std::size_t>(text[i] - '0');
      ++i;
    }
    if (i >= size) return more();
    if (i == tag.lengthBegin) return TagScan::kBad;
    tag.lengthEnd = i;
    tag.length = length;
    tag.hasLength = true;
    if (text[i] == ':') {
      const std::size_t typeBegin = ++i;
      while (i < size && text[i] != '>') {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '<' || c == ':' || c <= ' ' || i - typeBegin >= kMaxTypeLength) {
          return TagScan::kBad;
        }
        ++i;
      }
      if (i >= size) return more();
    }
    if (text[i] != '>') return TagScan::kBad;
  }
  tag.end = i + 1;
  return TagScan::kTag;
}

bool IsXmlStart(std::string_view text) {
  for (std::string_view start : {std::string_view("<?XML"), std::string_view("<ADX")}) {
    if (text.size() >= start.size() && AdifNameIs(text.substr(0, start.size()), start)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool AdifNameIs(std::string_view name, std::string_view upperName) {
  if (name.size() != upperName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (Upper(name[i]) != upperName[i]) return false;
  }
  return true;
}

namespace {

std::string FieldTooLong(const Tag& tag) {
  return "the field " + std::string(tag.name) + " declares " + std::to_string(tag.length) +
         " bytes";
}

// The fields found before a scan asked for more keep their offsets; their views are set again
// on the text as it now is.
void PointFields(std::string_view text, AdifRecord& record) {
  for (AdifField& field : record.fields) {
    field.name = text.substr(field.begin + 1, field.name.size());
    field.data = text.substr(field.end - field.data.size(), field.data.size());
  }
}

}  // namespace

AdifScan ScanAdifHeader(std::string_view text, bool atEnd, std::size_t& length,
                        AdifProblem& problem) {
  AdifScanState state;
  return ScanAdifHeader(text, atEnd, length, problem, state);
}

namespace {

// Passes the byte-order mark and the spacing before a log's first byte, and tells whether the
// log begins with text: kDone once begun, else kNeedMore or kBad (an ADX file).
AdifScan BeginHeader(std::string_view text, bool atEnd, AdifProblem& problem,
                     AdifScanState& state) {
  const std::size_t size = text.size();
  std::size_t start = state.pos;
  if (start == 0 && text.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
  while (start < size && IsAdifSpace(text[start]))
    ++start;
  if (!atEnd && size - start < 5) {
    // The mark is looked for again only while nothing has been passed over.
    if (start > 3) state.pos = start;
    return AdifScan::kNeedMore;
  }
  if (IsXmlStart(text.substr(start))) {
    problem = {start, "this is ADX, ADIF's XML form; quorvane-adif reads only the ADI form (.adi)"};
    return AdifScan::kBad;
  }
  state.begun = true;
  state.textFirst = start < size && text[start] != '<';
  state.pos = start;
  return AdifScan::kDone;
}

}  // namespace

AdifScan ScanAdifHeader(std::string_view text, bool atEnd, std::size_t& length,
                        AdifProblem& problem, AdifScanState& state) {
  const std::size_t size = text.size();
  if (!state.begun) {
    if (const AdifScan begun = BeginHeader(text, atEnd, problem, state); begun != AdifScan::kDone)
      return begun;
  }
  // A header starts with anything but a tag and ends at <EOH>; an <EOR> in its text is text.
  // Still, a log whose first tag is a header field is taken for having a header when <EOH>
  // comes before any <EOR>, and a log that begins with text and shows no <EOH> has none.
  std::size_t pos = state.pos;
  state.longField.clear();
  for (;;) {
    const std::size_t at = text.find('<', pos);
    if (at == std::string_view::npos) {
      pos = size;
      break;
    }
    Tag tag;
    const TagScan scan = ScanTag(text, at, atEnd, tag);
    if (scan == TagScan::kNeedMore) {
      state.pos = at;
      return AdifScan::kNeedMore;
    }
    if (scan != TagScan::kTag) {
      pos = at + 1;
      continue;
    }
    if (!tag.hasLength) {
      if (AdifNameIs(tag.name, "EOH")) {
        length = tag.end;
        return AdifScan::kDone;
      }
      if (AdifNameIs(tag.name, "EOR")) {
        if (!state.textFirst) {
          length = 0;
          return AdifScan::kDone;
        }
        state.sawEor = true;
      }
      pos = tag.end;
      continue;
    }
    if (tag.length > size - tag.end) {
      if (!atEnd) {
        state.pos = at;
        state.longField = FieldTooLong(tag);
        problem = {at, state.longField};
        return AdifScan::kNeedMore;
      }
      // Past an <EOR> the text may be records; the record that holds it will tell.
      if (state.sawEor) break;
      problem = {at, FieldTooLong(tag) + ", past the end of the log"};
      return AdifScan::kBad;
    }
    pos = tag.end + tag.length;
  }
  state.pos = pos;
  if (!atEnd) return AdifScan::kNeedMore;
  length = 0;
  if (state.sawEor || std::all_of(text.begin(), text.end(), IsAdifSpace)) return AdifScan::kDone;
  problem = {0, "not an ADIF log: it holds no <EOH> and no <EOR>"};
  return AdifScan::kBad;
}

AdifScan ScanAdifRecord(std::string_view text, bool atEnd, AdifRecord& record,
                        AdifProblem& problem) {
  AdifScanState state;
  return ScanAdifRecord(text, atEnd, record, problem, state);
}

AdifScan ScanAdifRecord(std::string_view text, bool atEnd, AdifRecord& record, AdifProblem& problem,
                        AdifScanState& state) {
  if (state.pos == 0) record.fields.clear();
  std::size_t pos = state.pos;
  const auto needMore = [&](std::size_t from) {
    state.pos = from;
    return AdifScan::kNeedMore;
  };
  for (;;) {
    const std::size_t at = text.find('<', pos);
    if (at == std::string_view::npos) {
      if (!atEnd) return needMore(text.size());
      if (record.fields.empty()) return AdifScan::kEnd;
      problem = {text.size(), "the log ends inside a record, with no <EOR> after its fields"};
      return AdifScan::kBad;
    }
    Tag tag;
    const TagScan scan = ScanTag(text, at, atEnd, tag);
    if (scan == TagScan::kNeedMore) return needMore(at);
    if (scan == TagScan::kCut) {
      problem = {at, "the log ends inside a tag"};
      return AdifScan::kBad;
    }
    if (scan == TagScan::kBad) {
      // "a < b", "<-- note": text between fields, kept as it is.
      pos = at + 1;
      continue;
    }
    if (!tag.hasLength) {
      if (AdifNameIs(tag.name, "EOR")) {
        PointFields(text, record);
        record.bytes = text.substr(0, tag.end);
        record.eorBegin = at;
        record.eorName = tag.name;
        return AdifScan::kDone;
      }
      problem = {at, "the tag <" + std::string(tag.name) + "> has no length"};
      return AdifScan::kBad;
    }
    if (tag.length > text.size() - tag.end) {
      if (!atEnd) return needMore(at);
      problem = {at, FieldTooLong(tag) + ", past the end of the log"};
      return AdifScan::kBad;
    }
    AdifField& field = record.fields.emplace_back();
    field.name = tag.name;
    field.begin = at;
    field.lengthBegin = tag.lengthBegin;
    field.lengthEnd = tag.lengthEnd;
    field.end = tag.end + tag.length;
    field.data = text.substr(tag.end, tag.length);
    pos = field.end;
  }
}

}  // namespace quorvane
