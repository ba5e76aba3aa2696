// A place on the Earth in the WGS-84 datum: degrees, north and east positive.
#pragma once

#include <string>

namespace quorvane {

struct GeoPosition {
  double latitude = 0;   // -90 ... 90
  double longitude = 0;  // any finite value; -180 ... 180 as the functions here give it
};

// True for a finite latitude within -90 ... 90 and a finite longitude; otherwise false, with
// the reason in error.
bool ValidPosition(GeoPosition position, std::string& error);

}  // namespace quorvane
