// The band of a frequency, by ADIF's Band enumeration.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quorvane {

struct AdifBand {
  std::string_view name;  // as ADIF writes it: "160m", "70cm", "submm"
  double lowerMhz;        // both edges belong to the band
  double upperMhz;
};

// ADIF's bands, lowest first.
std::span<const AdifBand> AdifBands();

// The band holding a frequency in MHz, or nothing for a frequency outside every band (or not
// a finite number).
std::optional<AdifBand> BandOfFrequency(double mhz);

}  // namespace quorvane
