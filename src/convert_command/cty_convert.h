// Turns the country-files cty.csv data into the program's Prefix.txt: a header line, then one
// tab-separated line per entity (primary prefix, name, DXCC entity number, continent, CQ zone,
// ITU zone, UTC offset, prefixes), CR LF line ends, Windows-1252 text.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "cty/cty_data.h"

namespace quorvane {

// Converts cty.csv text. On success gives true and the whole Prefix.txt in output; on input
// that is not cty.csv data gives false and one line saying where and why in error
// ("line 3: ..."), and output is left alone.
bool ConvertCty(std::string_view input, std::string& output, std::string& error);
// The same for data already parsed.
bool ConvertCtyData(const CtyData& data, std::string& output, std::string& error);

// Reads inputPath and writes outputPath, which is replaced only when the whole conversion has
// succeeded: the file is written beside it under a temporary name of its own and renamed into
// place (the file a link points to is replaced; a destination that is no regular file is
// refused).
// Failures are told on errors; gives the process exit code (0 done, 1 failed).
int ConvertCtyFile(const std::string& inputPath, const std::string& outputPath,
                   std::ostream& errors);

}  // namespace quorvane
