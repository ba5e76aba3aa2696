// quorvane-adif: fills the entity fields of a whole ADIF log, a record at a time.
#pragma once

#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "platform/standard_streams.h"

namespace quorvane {

// Runs the whole command on the arguments (without the program name); gives the exit code
// (command_text.h's: no data, bad input, or the output failed, is kExitFailure).
int RunAdifCommand(const std::vector<std::string>& arguments, platform::CommandStreams& streams,
                   const platform::DataSearch& dataSearch);

}  // namespace quorvane
