// DISTANCE and BAND, from a record's own fields whatever its call: the way between the two
// stations' locators, and the band its frequency lies in.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "geo/geo_position.h"

namespace quorvane {

// What became of DISTANCE or BAND, which come from the record's own fields whatever its call.
// Past kKept, why it could not be given: the record then has no such field, or (overwriting)
// keeps the one it has.
enum class GeoOutcome {
  kNotAsked,
  kFilled,
  kKept,
  kNoGrid,        // no GRIDSQUARE
  kBadGrid,       // a GRIDSQUARE that is no locator
  kNoMyGrid,      // no MY_GRIDSQUARE, and no place of the station given instead
  kBadMyGrid,     // a MY_GRIDSQUARE that is no locator
  kNoFrequency,   // no FREQ
  kBadFrequency,  // a FREQ that is no number of MHz
  kNoBand,        // a FREQ in none of ADIF's bands
};

// The fields of a record DISTANCE comes from, their data as written.
struct DistanceSources {
  std::string_view grid;             // GRIDSQUARE
  std::string_view gridExtension;    // GRIDSQUARE_EXT
  std::string_view myGrid;           // MY_GRIDSQUARE
  std::string_view myGridExtension;  // MY_GRIDSQUARE_EXT
  std::string_view antennaPath;      // ANT_PATH
};

// Geodesics already solved, by their two ends and the way round. Each costs microseconds, and a
// log's contacts mostly come from one MY_GRIDSQUARE and from squares met again and again.
class DistanceCache {
 public:
  // False with nothing found; then Remember what was worked out.
  bool Find(GeoPosition here, GeoPosition there, bool longPath, double& km) {
    slot_ = &entries_[Hash(here, there, longPath) % entries_.size()];
    if (!slot_->known || slot_->longPath != longPath || !Same(slot_->here, here) ||
        !Same(slot_->there, there)) {
      return false;
    }
    km = slot_->km;
    return true;
  }
  void Remember(GeoPosition here, GeoPosition there, bool longPath, double km) {
    *slot_ = {here, there, longPath, true, km};
  }

 private:
  struct Entry {
    GeoPosition here;
    GeoPosition there;
    bool longPath = false;
    bool known = false;
    double km = 0;
  };

  static bool Same(GeoPosition a, GeoPosition b) {
    return a.latitude == b.latitude && a.longitude == b.longitude;
  }
  static std::uint64_t Hash(GeoPosition here, GeoPosition there, bool longPath) {
    std::uint64_t hash = longPath ? 0x9E3779B97F4A7C15u : 0;
    for (const double value : {here.latitude, here.longitude, there.latitude, there.longitude}) {
      hash = (hash ^ std::bit_cast<std::uint64_t>(value)) * 0x100000001B3u;
      hash ^= hash >> 29;
    }
    return hash;
  }

  std::array<Entry, 1024> entries_{};
  Entry* slot_ = nullptr;
};

// The distance in whole kilometres between the two ends of the contact, the way round its
// ANT_PATH gives (L, the long path; any other, the short one), from MY_GRIDSQUARE or else from
// the station's place given: kFilled with km, or why there is none. A cell of four characters is
// some 100 km across and one of six some 5 km, so that decimals would claim a precision the
// locators of most logs do not have.
GeoOutcome Distance(const DistanceSources& fields, const std::optional<GeoPosition>& from,
                    DistanceCache& known, long long& km, std::string& error);

// The ADIF band FREQ lies in: kFilled with its name, or why there is none.
GeoOutcome Band(std::string_view frequency, std::string_view& band);

}  // namespace quorvane
