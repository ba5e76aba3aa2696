// A cty data file read whole and parsed, the same way for the converter and for lookups.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cty/cty_data.h"

namespace quorvane {

// The name the cty data is found by when no file is named.
inline constexpr std::string_view kCtyFileName = "cty.csv";

// Far more than any cty file holds (the full cty.csv with its exact calls is some 300 KB): a
// file past it is no cty data, and is not read on. The same bound as a prefix data file's, so
// that no data file of any kind can make a command take more than a known multiple of it.
inline constexpr std::size_t kMaxCtyFileSize = std::size_t{4} << 20;

// Reads the file named by path (as the system takes file names) and parses it. False with a
// message that starts with the path: "cty.csv: cannot read: No such file or directory",
// "cty.csv: line 3: not cty.csv data: ...". A pipe is read to its end; a directory or a
// device is refused.
bool ReadCtyFile(const std::string& path, CtyData& data, std::string& error);

// The first of the candidate files that is there, read and parsed; its path goes to found (left
// alone when none is there). Missing ones are passed over; one that is there but cannot be read, or
// is no cty data, ends the search with its message, never hidden behind an older file further on.
bool FindCtyFile(const std::vector<std::string>& candidates, CtyData& data, std::string& found,
                 std::string& error);

// The version the data gives itself (the yyyymmdd of its =VERyyyymmdd exact call); empty when
// it gives none.
std::string_view CtyVersion(const CtyData& data);

}  // namespace quorvane
