// quorvane-update's command line, read into UpdateOptions.
#pragma once

#include <string>
#include <vector>

#include "update_command/update_options.h"

namespace quorvane {

// The usage text, for --help and after a wrong argument.
std::string UpdateUsage(const std::string& program);

// Reads the arguments (without the program's name). False with a message in error for an
// unknown option, a missing URL or options that exclude each other.
bool ParseUpdateArguments(const std::vector<std::string>& arguments, UpdateOptions& options,
                          std::string& error);

}  // namespace quorvane
