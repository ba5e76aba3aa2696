#include "adif/adif_reader.h"

#include <cstring>

namespace quorvane {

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
    AdifScan scan = ScanAdifHeader(Unread(), atEnd_, length, problem, scan_);
    if (scan == AdifScan::kNeedMore && end_ - start_ >= kMaxAdifRecordBytes) {
      const std::string limit = std::to_string(kMaxAdifRecordBytes >> 20) + " MiB";
      if (!scan_.sawEor) {
        if (!scan_.longField.empty()) {
          Fail(scan_.pos, scan_.longField + ", more than a header may hold (" + limit +
                              "): its declared length is likely wrong");
        } else {
          Fail(0, "not an ADIF log: no <EOH> or <EOR> in its first " + limit);
        }
        return Step::kError;
      }
      // Text, then records and no <EOH> as far as a header may reach: the log has none.
      scan = AdifScan::kDone;
      length = 0;
    }
    switch (scan) {
      case AdifScan::kDone:
        header = Unread().substr(0, length);
        start_ += length;
        inHeader_ = false;
        scan_ = {};
        return Step::kRecord;
      case AdifScan::kBad:
        Fail(problem.offset, problem.what);
        return Step::kError;
      case AdifScan::kNeedMore:
      case AdifScan::kEnd:
        if (!Fill()) return Step::kError;
        break;
    }
  }
}

AdifReader::Step AdifReader::Next(AdifRecord& record) {
  for (;;) {
    AdifProblem problem;
    const AdifScan scan = ScanAdifRecord(Unread(), atEnd_, record, problem, scan_);
    if (scan != AdifScan::kNeedMore) scan_ = {};
    switch (scan) {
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
