// Where the user keeps data of their own for a program: a refreshed data file goes there and
// is read before the installed one.
#pragma once

#include <string>
#include <string_view>

namespace quorvane::platform {

// The user's data folder for the program (stream text), or empty where the platform has none
// that the program uses. POSIX: $XDG_DATA_HOME/program when that is an absolute path, else
// ~/.local/share/program. Windows: none; the data sits beside the program.
std::string UserDataFolder(std::string_view program);

}  // namespace quorvane::platform
