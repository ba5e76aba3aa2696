// The country-files cty data, in either of its two forms: cty.csv (one line per entity, with
// the DXCC entity number) and cty.dat (a header line per entity, its prefixes on the lines
// below). The texts are kept as the file gives them; nothing here converts or interprets them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// What a prefix or an exact call may carry after it: (CQ zone) [ITU zone]
// <latitude/longitude> {continent} ~UTC offset~. An empty text means the entity's own value.
struct CtyOverrides {
  std::string_view cqZone;
  std::string_view ituZone;
  std::string_view latitude;
  std::string_view longitude;
  std::string_view continent;
  std::string_view utcOffset;
};

// Every text here is a view into the file's text that CtyData keeps, so that a file of some
// 30,000 prefixes and calls costs little more than its own size.
struct CtyPrefix {
  std::string_view text;       // without the '=' of an exact call and without the overrides
  std::string_view overrides;  // as the file writes them ("(4)[7]"); empty for none
  bool exactCall = false;
};

// What the file says of an entity, as it says it.
struct CtyEntityFields {
  std::string_view primaryPrefix;  // without the '*'
  std::string_view name;
  std::string_view dxcc;  // the DXCC (ADIF) entity number; cty.dat has none, so it stays empty
  std::string_view continent;
  std::string_view cqZone;
  std::string_view ituZone;
  std::string_view latitude;
  std::string_view longitude;
  std::string_view utcOffset;
};

struct CtyEntity : CtyEntityFields {
  int line = 0;                     // where the entity begins in the file, for messages
  bool waeOnly = false;             // '*' before the primary prefix: counts for the WAE award only
  std::vector<CtyPrefix> prefixes;  // in file order, repeats kept
};

enum class CtyFormat { kCsv, kDat };

struct CtyData {
  CtyFormat format = CtyFormat::kCsv;
  std::vector<CtyEntity> entities;
  std::shared_ptr<const std::string> text;  // the file's text, which the views point into
};

// Reads cty.csv or cty.dat text, telling them apart by content. On success gives true and
// fills data; otherwise gives false, leaves data alone and says in error where and why
// ("line 3: not cty.csv data: ...").
bool ParseCty(std::string text, CtyData& data, std::string& error);

// The overrides of a prefix or call, read from their text (checked when the file was parsed).
CtyOverrides OverridesOf(const CtyPrefix& prefix);

}  // namespace quorvane
