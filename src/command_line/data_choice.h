// Which copy of a data file the commands read when none is named: the current directory's, when
// it has one, as the user put it there; else the newest among the copies found in the user's
// folder and the installed data, so that an old file left in the user's folder never hides newer
// data that a package brought.
#pragma once

#include <string>
#include <string_view>

#include "platform/data_folder.h"

namespace quorvane {

// Club Log's data as quorvane-update installs it.
inline constexpr std::string_view kClublogFileName = "cty.xml.gz";

// The version a data file gives itself, told by its name (Prefix.txt, cty.csv: yyyymmdd; Club
// Log's data: its date), comparable as text with another file of the same name; empty when it
// gives none or cannot be read.
std::string DataFileVersion(const std::string& path, std::string_view name);

// The path the named file is read from: the current directory's copy, else the newest of the
// others that are there (the earlier place on a tie, and when neither tells its version), else
// the first candidate, whose opening then says what is wrong.
std::string ChooseDataFile(const platform::DataSearch& search, std::string_view name);

// When the file the user named is older, by its version, than the copy chosen without being
// told: the words that say so, naming both files and versions; else empty (the same file, no
// copy found, either version unknown, or something other than a plain file named, which is
// read once only).
std::string OlderThanFound(const platform::DataSearch& search, std::string_view name,
                           const std::string& named);
// The same for a named file already read, whose version is known.
std::string OlderThanFound(const platform::DataSearch& search, std::string_view name,
                           const std::string& named, const std::string& namedVersion);

}  // namespace quorvane
