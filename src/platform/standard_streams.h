// The process's standard input, output and error as plain byte streams, for the command-line
// front end. Nothing here touches the console host: a terminal on standard input is only
// noticed, so that answers can be written as soon as each line has been read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane::platform {

enum class StandardStream { Output, Error };

// Makes a write to a closed pipe fail with an error the caller can report, rather than end the
// process on the spot (POSIX's SIGPIPE); no translation of line ends (Windows).
void PrepareStandardStreams();

bool StandardInputIsTerminal();
bool StandardErrorIsTerminal();

// Up to size bytes into buffer: the count read, 0 at the end of the input, -1 on failure with
// the system's description in error.
std::ptrdiff_t ReadStandardInput(char* buffer, std::size_t size, std::string& error);

// Writes every byte, retrying short writes; false on failure with the system's description in
// error.
bool WriteStandardStream(StandardStream stream, std::string_view bytes, std::string& error);

}  // namespace quorvane::platform
