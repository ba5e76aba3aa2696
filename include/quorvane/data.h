// Quorvane's resolver of whole call signs, for C++ programs: which DXCC entity a call belongs
// to, from the country-files cty data (cty.csv, cty.dat) or from Club Log's dated data (cty.xml,
// cty.xml.gz), at the time of the contact.
//
//   std::string error;
//   std::unique_ptr<quorvane::Data> data = quorvane::Data::Open("cty.csv", error);
//   if (!data) { /* error says why, starting with the path */ }
//   quorvane::Entity entity = data->Resolve("dl1abc/p");
//   if (entity.kind == quorvane::EntityKind::kEntity) use(entity.dxcc, entity.name);
//
// Nothing here throws, ends the process or writes to a standard stream: failures come back as
// values. One loaded Data may be used by any number of threads at once (Resolve, Version and
// Kind only read it). Answers are copies, valid after the Data is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "quorvane/export.h"

namespace quorvane {

enum class EntityKind {
  kUnresolved,          // no entity: not a call, or nothing in the data matches it
  kEntity,              // a DXCC entity
  kMaritimeMobile,      // /MM: in no entity (ADIF's entity 0)
  kAeronauticalMobile,  // /AM: in no entity (ADIF's entity 0)
  kInvalidOperation,    // Club Log's data: the operation was not valid then, it counts for nothing
};

struct Entity {
  EntityKind kind = EntityKind::kUnresolved;
  // ADIF's entity number. 0 for the mobile kinds, an invalid operation or no answer; -1 for an
  // entity of data that gives no numbers (cty.dat).
  int dxcc = 0;
  std::string name;           // as the data spells it; the mobile kinds' own names
  std::string adifName;       // as ADIF spells it ("FEDERAL REPUBLIC OF GERMANY"); empty if none
  std::string primaryPrefix;  // the entity's primary prefix ("DL")
  std::string continent;      // AF, AN, AS, EU, NA, OC or SA; empty if none
  int cqZone = 0;             // 0: none given
  int ituZone = 0;            // 0: none given (Club Log's data gives none)
  // Degrees, North- and East-positive, as maps have them.
  bool hasPosition = false;
  double latitude = 0;
  double longitude = 0;
  // Local time minus UTC, in hours (Germany +1, the United States' -5).
  bool hasUtcOffset = false;  // Club Log's data gives none
  double utcOffset = 0;
  bool exception = false;  // an exception record (an exact call) decided the answer
  // Club Log's data only: the entity is whitelisted then and no exception covers the call, so
  // Club Log would not count the contact; the entity did not exist at that time.
  bool whitelistBlocked = false;
  bool outsideEntityDates = false;
};

enum class DataKind { kCtyCsv, kCtyDat, kClublog };

class QUORVANE_EXPORT Data {
 public:
  // Reads cty.csv, cty.dat, cty.xml or cty.xml.gz, telling them apart by content. Null when the
  // file cannot be read or holds no such data; error then says why, starting with the path.
  static std::unique_ptr<Data> Open(const std::string& path, std::string& error);
  // The cty data the commands find when none is named: cty.csv in the current directory, the
  // user's data folder, then the data installed beside the library's programs. found, when given,
  // gets the path read.
  static std::unique_ptr<Data> OpenFound(std::string& error, std::string* found = nullptr);

  virtual ~Data();
  Data(const Data&) = delete;
  Data& operator=(const Data&) = delete;

  virtual DataKind Kind() const = 0;
  // Whether answers depend on the time (Club Log's data).
  bool Dated() const { return Kind() == DataKind::kClublog; }
  // The version the data gives itself: cty's =VERyyyymmdd as yyyymmdd, Club Log's generation
  // time as it writes it; empty when it gives none.
  virtual std::string Version() const = 0;

  // The entity of a call at a time (seconds since 1970-01-01 00:00 UTC; 0 for now). Any bytes
  // may come in: blanks around the call are cut and letters made upper case; text holding a
  // blank inside, a control, a byte outside ASCII or '<' is no call and gives kUnresolved.
  // Undated data ignores the time. The second form fills entity, reusing its strings' memory.
  Entity Resolve(std::string_view call, std::int64_t time = 0) const;
  virtual void Resolve(std::string_view call, std::int64_t time, Entity& entity) const = 0;

 protected:
  Data() = default;
};

// The time of a contact as the commands take it: YYYY-MM-DD, YYYYMMDD, YYYY-MM-DDTHH:MM[:SS][Z]
// or "YYYYMMDD HHMM[SS]", all UTC. False for anything else or a date that does not exist.
QUORVANE_EXPORT bool ParseTime(std::string_view text, std::int64_t& time);

}  // namespace quorvane
