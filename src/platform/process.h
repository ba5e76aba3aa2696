// Ending the process. Fatal error numbers and the program's end both go through here, so that
// the terminal is given back to the user's shell whichever way the program ends.
#pragma once

#include <cstdint>

namespace quorvane::platform {

// Ends the process at once with the exit code. On POSIX the terminal restore steps run first.
[[noreturn]] void ExitProcess(std::uint32_t exitCode);

}  // namespace quorvane::platform
