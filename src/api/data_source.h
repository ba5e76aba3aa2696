// The two kinds of data behind the public Data: the cty data and Club Log's dated data, each
// over its own engine, both answering with the one Entity. The commands reach their data through
// this too, for what they show that a library user has no need of.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clublog/clublog_data.h"
#include "cty/cty_data.h"
#include "quorvane/data.h"

namespace quorvane {

// An answer's texts and its numbers as the data writes them, which the commands' lines show as
// they are: a zone of "05" stays "05", a latitude of "51.00" keeps its zeros. Views into the
// data (or into the answer given with them); empty where it gives nothing.
struct EntityTexts {
  std::string_view name;
  std::string_view primaryPrefix;
  std::string_view continent;
  std::string_view dxcc;  // the entity number's text; "0" for a mobile call
  std::string_view cqZone;
  std::string_view ituZone;
  std::string_view latitude;   // North-positive
  std::string_view longitude;  // East-positive, unless westPositive
  std::string_view utcOffset;  // local time minus UTC, unless westPositive
  // cty data counts longitude and the UTC offset West-positive (UTC minus local time).
  bool westPositive = false;
  // Two answers of one data set with the same non-null value here have the same texts, so
  // that what is made of them can be made once (the record that decided both, say).
  const void* same = nullptr;
};

class DataSource : public Data {
 public:
  // Resolve's answer and, when texts is given, its texts. The time is taken as it is: 0 is the
  // first second of 1970 here, not now. The answer is one the data made once, with no copy, or
  // entity filled in; it holds until the next call with the same entity. With texts, only the
  // answer's kind, DXCC number and flags are sure to be given (a line of many answers need not
  // copy or read the rest): its name, primary prefix, continent, zones and position are read
  // from texts, and its ADIF name is not given.
  virtual const Entity& ResolveAsWritten(std::string_view call, std::int64_t time, Entity& entity,
                                         EntityTexts* texts) const = 0;

  // Every text an answer can hold (names, prefixes, continents), so that the C API can give
  // each a lasting NUL-ended copy made once, with no lock at lookup time.
  virtual void CollectTexts(std::vector<std::string_view>& texts) const = 0;
};

// With wae, the entities that count only for the WAE award answer too, winning over the DXCC
// entity that shares their prefixes (Sicily rather than Italy).
std::unique_ptr<DataSource> MakeCtySource(CtyData data, bool wae = false);
std::unique_ptr<DataSource> MakeClublogSource(ClublogData data);

// The commands' way in, where the user chose the kind: the file read as that kind alone (Club
// Log's data named for the cty data is no cty data), with the kind's own messages, which start
// with the path. Null with the message in error.
std::unique_ptr<DataSource> OpenCtySource(const std::string& path, bool wae, std::string& error);
std::unique_ptr<DataSource> OpenClublogSource(const std::string& path, std::string& error);

// The call the bytes hold, by CallText's rule (call_text.h); bytes that are a call as they stand,
// as most are, come back as they are, with no copy into buffer.
std::string_view CallOf(std::string_view bytes, std::string& buffer);

// Makes entity an unresolved answer, keeping its strings' memory for the next answer.
inline void Clear(Entity& entity) {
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

// One member at a time: a whole new EntityTexts would be built beside it and read back.
inline void Clear(EntityTexts& texts) {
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

// Numbers as the data writes them; false for an empty or malformed text.
bool ReadNumber(std::string_view text, int& number);
bool ReadNumber(std::string_view text, double& number);

}  // namespace quorvane
