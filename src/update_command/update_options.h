// What quorvane-update is asked to do, as its command line says it.
#pragma once

#include <string>

namespace quorvane {

// Country Files' cty.csv and Club Log's packed cty.xml, where their publishers document them.
inline constexpr const char* kDefaultCtyUrl = "https://www.country-files.com/cty/cty.csv";
inline constexpr const char* kDefaultClublogUrl = "https://cdn.clublog.org/cty.php";

struct UpdateOptions {
  std::string ctyUrl = kDefaultCtyUrl;
  std::string clublogUrl = kDefaultClublogUrl;
  bool force = false;     // install data older than the installed, or the same again
  bool check = false;     // only say whether newer data is published
  bool rollback = false;  // go back to the data installed before
  bool help = false;
  bool version = false;
};

}  // namespace quorvane
