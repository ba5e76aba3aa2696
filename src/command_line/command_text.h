// The texts every command writes the same way: its messages, its usage error, its --version.
#pragma once

#include <string>
#include <string_view>

#include "platform/data_folder.h"
#include "platform/standard_streams.h"

namespace quorvane::command_line {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// "PROGRAM: TEXT\n" or, with a file, "PROGRAM: FILE: TEXT\n". The file and the text are outside
// bytes (names, arguments, a data file's words) and are shown as the answers show them, so no
// control byte reaches the terminal.
std::string Message(std::string_view program, std::string_view text);
std::string Message(std::string_view program, std::string_view file, std::string_view text);

// A wrong command line: the problem, the synopsis and where to read more, on standard error;
// gives kExitUsage.
int UsageError(platform::CommandStreams& streams, std::string_view program,
               std::string_view problem, std::string_view synopsis);

// The command's whole answer on standard output (--help, --version): kExitOk, or kExitFailure
// with the reason on standard error.
int WriteAnswer(platform::CommandStreams& streams, std::string_view program, std::string_view text);

// The places a data file is looked for when none is named, for a help text: the current
// directory's copy, ",", then on lines of their own that start with indent "else the newer of"
// the others. Paths are outside bytes, shown as the answers show them.
std::string DataSearchText(const platform::DataSearch& dataSearch, std::string_view name,
                           std::string_view indent);

// "PROGRAM VERSION", the copyright and licence lines, then the version of each data file the
// commands read and where it was found.
std::string VersionText(std::string_view program, const platform::DataSearch& dataSearch);

}  // namespace quorvane::command_line
