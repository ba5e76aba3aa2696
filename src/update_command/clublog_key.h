// The user's Club Log key: from the environment, else from a file of the user's own. Club Log
// blocks a key once it is published, so it never comes from the command line (which every
// user of the machine can list) and never shows in any output.
#pragma once

#include <string>

namespace quorvane {

inline constexpr const char* kClublogKeyVariable = "QUORVANE_CLUBLOG_KEY";
inline constexpr const char* kClublogKeyFileName = "clublog-key";

// QUORVANE_CLUBLOG_KEY when set and not empty; else the first line of configFolder/clublog-key
// (blanks around it dropped) when that file is there. True with key empty when there is none;
// false with a message (which never holds the key) for a key file others may read or that
// cannot be read.
bool FindClublogKey(const std::string& configFolder, std::string& key, std::string& error);

}  // namespace quorvane
