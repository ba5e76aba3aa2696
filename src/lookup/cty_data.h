// The country-files cty data, in either of its two forms: cty.csv (one line per entity, with
// the DXCC entity number) and cty.dat (a header line per entity, its prefixes on the lines
// below). The texts are kept as the file gives them; nothing here converts or interprets them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// What a prefix or an exact call may carry after it: (CQ zone) [ITU zone]
// <latitude/longitude> {continent} ~UTC offset~. An empty text means the entity's own value.
struct CtyOverrides {
  std::string cqZone;
  std::string ituZone;
  std::string latitude;
  std::string longitude;
  std::string continent;
  std::string utcOffset;
};

struct CtyPrefix {
  std::string text;  // without the '=' of an exact call and without the overrides
  bool exactCall = false;
  CtyOverrides overrides;
};

struct CtyEntity {
  int line = 0;               // where the entity begins in the file, for messages
  bool waeOnly = false;       // '*' before the primary prefix: counts for the WAE award only
  std::string primaryPrefix;  // without the '*'
  std::string name;
  std::string dxcc;  // the DXCC (ADIF) entity number; cty.dat has none, so it stays empty
  std::string continent;
  std::string cqZone;
  std::string ituZone;
  std::string latitude;
  std::string longitude;
  std::string utcOffset;
  std::vector<CtyPrefix> prefixes;  // in file order, repeats kept
};

enum class CtyFormat { kCsv, kDat };

struct CtyData {
  CtyFormat format = CtyFormat::kCsv;
  std::vector<CtyEntity> entities;
};

// Reads cty.csv or cty.dat text, telling them apart by content. On success gives true and
// fills data; otherwise gives false, leaves data alone and says in error where and why
// ("line 3: not cty.csv data: ...").
bool ParseCty(std::string_view text, CtyData& data, std::string& error);

}  // namespace quorvane
