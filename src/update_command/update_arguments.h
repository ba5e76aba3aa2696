// quorvane-update's command line, read into UpdateOptions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "update_command/update_options.h"

namespace quorvane {

// The synopsis, shown after a wrong argument, and the whole help of --help.
std::string UpdateSynopsis(std::string_view program);
std::string UpdateHelp(std::string_view program);

// Reads the arguments (without the program's name). False with a message in error for an
// unknown option, a missing URL or options that exclude each other.
bool ParseUpdateArguments(const std::vector<std::string>& arguments, UpdateOptions& options,
                          std::string& error);

}  // namespace quorvane
