// quorvane-cty-convert's command line: the arguments, then the conversion.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"
#include "platform/standard_streams.h"

namespace quorvane {

// Runs the command on the arguments (without the program's name), program being the name it
// was called by; gives the exit code.
int RunCtyConvertCommand(std::string_view program, const std::vector<std::string>& arguments,
                         platform::CommandStreams& streams, const platform::DataSearch& dataSearch);

}  // namespace quorvane
