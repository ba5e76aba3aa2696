#include "geo/geo_position.h"

#include <cmath>

namespace quorvane {

bool ValidPosition(GeoPosition position, std::string& error) {
  if (!std::isfinite(position.latitude) || std::fabs(position.latitude) > 90) {
    error = "a latitude is between -90 and 90 degrees";
    return false;
  }
  if (!std::isfinite(position.longitude)) {
    error = "a longitude is a finite number of degrees";
    return false;
  }
  return true;
}

}  // namespace quorvane
