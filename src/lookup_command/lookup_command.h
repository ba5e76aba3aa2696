// quorvane-lookup: the lookup on standard streams, for logging programs, scripts and cluster
// filters. Each entry goes through the dialogue's own entry rules and search, on a table the
// dialogue's loader fills; no console is involved.
#pragma once

#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "platform/standard_streams.h"

namespace quorvane {

using platform::CommandStreams;

// Runs the whole command on the arguments (without the program name) and gives its exit code
// (command_text.h's: no data, or the input or output failed, is kExitFailure). configFolder is
// the user's configuration folder (stream text), empty for none.
int RunLookupCommand(const std::vector<std::string>& arguments, CommandStreams& streams,
                     const platform::DataSearch& dataSearch, const std::string& configFolder = {});

}  // namespace quorvane
