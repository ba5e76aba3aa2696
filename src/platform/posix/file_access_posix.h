// Pieces of the POSIX file access that tests look at directly.
#pragma once

#include <cstdint>
#include <string>

namespace quorvane::platform {

// The Windows system error code that Windows gives where POSIX gives errnum. ENOENT gives
// "file not found"; telling a missing directory in the path apart needs the path, which the
// opening does itself.
std::uint32_t WindowsCodeFromErrno(int errnum);

// The lock that every opening takes (flock's signature); tests put one here that fails as
// they need. Null puts flock back.
using FileLockCall = int (*)(int fd, int operation);
void SetFileLockCall(FileLockCall call);

// UTF-16 to UTF-8, ending at the first NUL as a Windows string does; a lone U+DC80 to U+DCFF
// gives back the byte that PathToWide (data_folder.h) took it for, any other lone surrogate
// becomes U+FFFD.
std::string PathFromWide(const std::u16string& name);

}  // namespace quorvane::platform
