// A cty data file read whole and parsed, the same way for the converter and for lookups.
#pragma once

#include <cstddef>
#include <string>

#include "cty/cty_data.h"

namespace quorvane {

// Far more than any cty file holds (the full cty.csv with its exact calls is some 150 KB): a
// file past it is no cty data, and is not read on.
inline constexpr std::size_t kMaxCtyFileSize = std::size_t{16} << 20;

// Reads the file named by path (as the system takes file names) and parses it. False with a
// message that starts with the path: "cty.csv: cannot read: No such file or directory",
// "cty.csv: line 3: not cty.csv data: ...".
bool ReadCtyFile(const std::string& path, CtyData& data, std::string& error);

}  // namespace quorvane
