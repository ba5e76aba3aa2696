#include "quorvane/data.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "api/data_source.h"
#include "callsign/call_text.h"
#include "clublog/clublog_data.h"
#include "clublog/clublog_time.h"
#include "cty/cty_file.h"
#include "platform/data_folder.h"
#include "platform/input_file.h"
#include "text/printable_ascii.h"
#include "text/short_bytes.h"

namespace quorvane {

namespace {

// Club Log's whole file is some 5 MB today; a cty file far less. Far above any real one of
// either.
constexpr std::size_t kMaxDataFileSize = std::size_t{64} << 20;

// gzip's first bytes, or XML's '<' after any blanks and a byte-order mark: Club Log's data.
// cty data starts with a prefix, a letter or digit.
bool LooksLikeClublog(const std::string& bytes) {
  if (bytes.starts_with("\x1f\x8b")) return true;
  const std::size_t start = bytes.starts_with("\xef\xbb\xbf") ? 3 : 0;
  const std::size_t first = bytes.find_first_not_of(" \t\r\n", start);
  return first != std::string::npos && bytes[first] == '<';
}

// Takes the bytes.
std::unique_ptr<DataSource> Parse(std::string& bytes, std::string& why) {
  if (LooksLikeClublog(bytes)) {
    ClublogData data;
    if (!ParseClublog(std::move(bytes), data, why)) return nullptr;
    return MakeClublogSource(std::move(data));
  }
  if (bytes.size() > kMaxCtyFileSize) {
    why = "larger than 4 MiB: not cty data";
    return nullptr;
  }
  CtyData data;
  if (!ParseCty(std::move(bytes), data, why)) return nullptr;
  return MakeCtySource(std::move(data));
}

}  // namespace

Data::~Data() = default;

std::unique_ptr<Data> Data::Open(const std::string& path, std::string& error) {
  std::string bytes;
  std::string why;
  std::unique_ptr<DataSource> source;
  if (platform::ReadWholeFile(path, kMaxDataFileSize, "cty data or Club Log data", bytes, why)) {
    source = Parse(bytes, why);
  }
  if (!source) error = path + ": " + why;
  return source;
}

std::unique_ptr<Data> Data::OpenFound(std::string& error, std::string* found) {
  CtyData data;
  std::string path;
  if (!FindCtyFile(platform::SystemDataSearch().Candidates(kCtyFileName), data, path, error)) {
    return nullptr;
  }
  if (found != nullptr) *found = path;
  return MakeCtySource(std::move(data));
}

namespace {

// A high bit for each byte of word that a call cannot hold as it stands (outside printable
// ASCII, a blank, '<', a lower-case letter), perhaps for some bytes above such a byte too:
// zero only when every byte may stand.
std::uint64_t BytesToChange(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHigh = 0x80 * kOnes;
  const auto zero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
  const std::uint64_t low = word & (0x7F * kOnes);
  // Bytes from 'a' to 'z' among those below 0x80.
  const std::uint64_t lower =
      ((0x7F + 'z' + 1) * kOnes - low) & ~word & (low + (0x7F - ('a' - 1)) * kOnes) & kHigh;
  return NonPrintableBytes(word) | zero(word ^ (' ' * kOnes)) | zero(word ^ ('<' * kOnes)) | lower;
}

// Whether the bytes are a call as they stand, read a word at a time.
bool IsCallAsItStands(std::string_view bytes) {
  return !bytes.empty() && TestWords(bytes, BytesToChange) == 0;
}

}  // namespace

std::string_view CallOf(std::string_view bytes, std::string& buffer) {
  if (IsCallAsItStands(bytes)) return bytes;
  buffer = CallText(bytes);
  return buffer;
}

Entity Data::Resolve(std::string_view call, std::int64_t time) const {
  Entity entity;
  Resolve(call, time, entity);
  return entity;
}

bool ParseTime(std::string_view text, std::int64_t& time) {
  return ParseContactTime(text, time);
}

}  // namespace quorvane
