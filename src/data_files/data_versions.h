// What --version tells: the program's version and, for each data file a command would read,
// the version the file gives itself and where it was found.
#pragma once

#include <string>
#include <string_view>

#include "platform/data_folder.h"

namespace quorvane {

// Lines such as "quorvane-lookup 2020.12.16", "Prefix.txt: 20260603 (/usr/share/...)",
// "cty.csv: unknown (cty.csv)" or "cty.csv: none found".
std::string VersionText(std::string_view program, const platform::DataSearch& dataSearch);

}  // namespace quorvane
