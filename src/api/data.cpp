#include "quorvane/data.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "api/data_source.h"
#include "callsign/call_text.h"
#include "clublog/clublog_data.h"
#include "clublog/clublog_time.h"
#include "cty/cty_file.h"
#include "platform/data_folder.h"
#include "platform/input_file.h"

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

std::string_view CallOf(std::string_view bytes, std::string& buffer) {
  const auto asItStands = [](char c) {
    return c > ' ' && c < 0x7F && c != '<' && !(c >= 'a' && c <= 'z');
  };
  if (!bytes.empty() && std::all_of(bytes.begin(), bytes.end(), asItStands)) return bytes;
  buffer = CallText(bytes);
  return buffer;
}

void Clear(Entity& entity) {
  entity.kind = EntityKind::kUnresolved;
  entity.dxcc = 0;
  entity.name.clear();
  entity.adifName.clear();
  entity.primaryPrefix.clear();
  entity.continent.clear();
  entity.cqZone = 0;
  entity.ituZone = 0;
  entity.hasPosition = false;
  entity.latitude = 0;
  entity.longitude = 0;
  entity.hasUtcOffset = false;
  entity.utcOffset = 0;
  entity.exception = false;
  entity.whitelistBlocked = false;
  entity.outsideEntityDates = false;
}

void Clear(EntityTexts& texts) {
  // One view at a time: a chain of assignments would read back each view just written.
  texts.name = {};
  texts.primaryPrefix = {};
  texts.continent = {};
  texts.dxcc = {};
  texts.cqZone = {};
  texts.ituZone = {};
  texts.latitude = {};
  texts.longitude = {};
  texts.utcOffset = {};
  texts.westPositive = false;
  texts.same = nullptr;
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
