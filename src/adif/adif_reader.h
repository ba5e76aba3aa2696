// Reads an ADI log a record at a time from a stream of bytes, so that it can be written back
// byte for byte: each record as adif_scan.h finds it, holding no more of the log than the record
// at hand and one read's worth after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "adif/adif_scan.h"
#include "platform/byte_stream.h"

namespace quorvane {

// Reads a log a record at a time, holding no more of it than the record at hand and one read's
// worth after it, so that memory does not grow with the log.
class AdifReader {
 public:
  // readSize: how much is asked of the source at a time.
  explicit AdifReader(ByteSource& source, std::size_t readSize = 1024 * 1024);

  enum class Step { kRecord, kEnd, kError };

  // First: the header's bytes (empty when the log has none).
  Step ReadHeader(std::string_view& header);
  // Then each record in turn; its views hold until the next call. After kEnd, Trailer() gives
  // the bytes after the last record.
  Step Next(AdifRecord& record);
  std::string_view Trailer() const { return trailer_; }
  // After kError: what went wrong and where ("record 12 (byte 3456): ...").
  const std::string& Error() const { return error_; }
  std::uint64_t RecordsRead() const { return records_; }

 private:
  std::string_view Unread() const;
  // Reads more; false (with error_ set) when the source fails or the record outgrows its limit.
  bool Fill();
  void Fail(std::size_t offset, const std::string& what);

  ByteSource& source_;
  std::size_t readSize_;
  std::string buffer_;
  std::size_t start_ = 0;  // where the unread bytes begin in buffer_
  std::size_t end_ = 0;
  std::uint64_t bufferOffset_ = 0;  // the log's offset of buffer_[0]
  bool atEnd_ = false;
  bool inHeader_ = true;
  AdifScanState scan_;
  std::uint64_t records_ = 0;
  std::string_view trailer_;
  std::string error_;
};

}  // namespace quorvane
