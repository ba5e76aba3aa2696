#include "adif/adif_reader.h"

#include <algorithm>
#include <cstring>

namespace quorvane {

namespace {

// Longer names and type indicators than any ADIF defines; a longer run is no tag.
constexpr std::size_t kMaxNameLength = 256;
constexpr std::size_t kMaxTypeLength = 16;
constexpr std::size_t kMaxLengthDigits = 15;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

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

enum class TagScan { kTag, kNeedMore, kBad };

// The tag whose '<' is at text[at]. kNeedMore when text ends inside what could still be a tag.
TagScan ScanTag(std::string_view text, std::size_t at, bool atEnd, Tag& tag) {
  const std::size_t size = text.size();
  const auto more = [atEnd] { return atEnd ? TagScan::kBad : TagScan::kNeedMore; };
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

AdifScan ScanAdifHeader(std::string_view text, bool atEnd, std::size_t& length,
                        AdifProblem& problem) {
  std::size_t start = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
  while (start < text.size() && IsSpace(text[start]))
    ++start;
  if (!atEnd && text.size() - start < 5) return AdifScan::kNeedMore;
  if (IsXmlStart(text.substr(start))) {
    problem = {start, "this is ADX, ADIF's XML form; quorvane-adif reads only the ADI form (.adi)"};
    return AdifScan::kBad;
  }
  // A header starts with anything but a tag; still, a log whose first tag is a header field
  // is taken for having a header when <EOH> comes before any <EOR>.
  std::size_t pos = 0;
  for (;;) {
    const std::size_t at = text.find('<', pos);
    if (at == std::string_view::npos) break;
    Tag tag;
    const TagScan scan = ScanTag(text, at, atEnd, tag);
    if (scan == TagScan::kNeedMore) return AdifScan::kNeedMore;
    if (scan == TagScan::kBad) {
      pos = at + 1;
      continue;
    }
    if (!tag.hasLength) {
      if (AdifNameIs(tag.name, "EOH")) {
        length = tag.end;
        return AdifScan::kDone;
      }
      if (AdifNameIs(tag.name, "EOR")) {
        length = 0;
        return AdifScan::kDone;
      }
      pos = tag.end;
      continue;
    }
    if (tag.end + tag.length > text.size()) {
      if (!atEnd) return AdifScan::kNeedMore;
      break;
    }
    pos = tag.end + tag.length;
  }
  if (!atEnd) return AdifScan::kNeedMore;
  length = 0;
  if (std::all_of(text.begin(), text.end(), IsSpace)) return AdifScan::kDone;
  problem = {0, "not an ADIF log: it holds no <EOH> and no <EOR>"};
  return AdifScan::kBad;
}

AdifScan ScanAdifRecord(std::string_view text, bool atEnd, AdifRecord& record,
                        AdifProblem& problem) {
  record.fields.clear();
  std::size_t pos = 0;
  for (;;) {
    const std::size_t at = text.find('<', pos);
    if (at == std::string_view::npos) {
      if (!atEnd) return AdifScan::kNeedMore;
      if (record.fields.empty()) return AdifScan::kEnd;
      problem = {text.size(), "the log ends inside a record, with no <EOR> after its fields"};
      return AdifScan::kBad;
    }
    Tag tag;
    const TagScan scan = ScanTag(text, at, atEnd, tag);
    if (scan == TagScan::kNeedMore) return AdifScan::kNeedMore;
    if (scan == TagScan::kBad) {
      problem = {at, "a tag that cannot be read"};
      return AdifScan::kBad;
    }
    if (!tag.hasLength) {
      if (AdifNameIs(tag.name, "EOR")) {
        record.bytes = text.substr(0, tag.end);
        record.eorBegin = at;
        record.eorName = tag.name;
        return AdifScan::kDone;
      }
      problem = {at, "the tag <" + std::string(tag.name) + "> has no length"};
      return AdifScan::kBad;
    }
    if (tag.length > text.size() - tag.end) {
      if (!atEnd) return AdifScan::kNeedMore;
      problem = {at, "the field " + std::string(tag.name) + " declares " +
                         std::to_string(tag.length) + " bytes, past the end of the log"};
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

AdifReader::AdifReader(ByteSource& source, std::size_t readSize)
    : source_(source), readSize_(readSize) {}

std::string_view AdifReader::Unread() const {
  return std::string_view(buffer_).substr(start_, end_ - start_);
}

void AdifReader::Fail(std::size_t offset, const std::string& what) {
  const std::uint64_t at = bufferOffset_ + start_ + offset;
  error_ = (inHeader_ ? std::string("the header") : "record " + std::to_string(records_ + 1)) +
           " (byte " + std::to_string(at) + "): " + what;
}

bool AdifReader::Fill() {
  if (end_ - start_ >= kMaxAdifRecordBytes) {
    Fail(0, "a record longer than " + std::to_string(kMaxAdifRecordBytes >> 20) +
                " MiB: a field's declared length is likely wrong");
    return false;
  }
  if (start_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    bufferOffset_ += start_;
    end_ -= start_;
    start_ = 0;
  }
  if (buffer_.size() - end_ < readSize_) buffer_.resize(end_ + readSize_);
  std::string error;
  const std::ptrdiff_t count = source_.Read(buffer_.data() + end_, buffer_.size() - end_, error);
  if (count < 0) {
    error_ = "cannot read the log: " + error;
    return false;
  }
  if (count == 0) atEnd_ = true;
  end_ += static_cast<std::size_t>(count);
  return true;
}

AdifReader::Step AdifReader::ReadHeader(std::string_view& header) {
  for (;;) {
    std::size_t length = 0;
    AdifProblem problem;
    switch (ScanAdifHeader(Unread(), atEnd_, length, problem)) {
      case AdifScan::kDone:
        header = Unread().substr(0, length);
        start_ += length;
        inHeader_ = false;
        return Step::kRecord;
      case AdifScan::kBad:
        Fail(problem.offset, problem.what);
        return Step::kError;
      case AdifScan::kNeedMore:
      case AdifScan::kEnd:
        if (end_ - start_ >= kMaxAdifRecordBytes) {
          Fail(0, "not an ADIF log: no <EOH> or <EOR> in its first " +
                      std::to_string(kMaxAdifRecordBytes >> 20) + " MiB");
          return Step::kError;
        }
        if (!Fill()) return Step::kError;
        break;
    }
  }
}

AdifReader::Step AdifReader::Next(AdifRecord& record) {
  for (;;) {
    AdifProblem problem;
    switch (ScanAdifRecord(Unread(), atEnd_, record, problem)) {
      case AdifScan::kDone:
        start_ += record.bytes.size();
        ++records_;
        return Step::kRecord;
      case AdifScan::kEnd:
        trailer_ = Unread();
        start_ = end_;
        return Step::kEnd;
      case AdifScan::kBad:
        Fail(problem.offset, problem.what);
        return Step::kError;
      case AdifScan::kNeedMore:
        if (!Fill()) return Step::kError;
        break;
    }
  }
}

}  // namespace quorvane
