// Sequential input of text files, one line at a time, under file numbers that the caller
// chooses. Failures come back only through the caller's ErrorNumber: each operation sets it
// when it fails and leaves it alone when it succeeds. A fatal number (241 and above) ends the
// process at once.
//
// Lines end with CR or CR LF; a lone LF is part of the line. A Ctrl-Z byte ends the data and
// is never consumed.
#pragma once

#include <string>
#include <string_view>

#include "fileio/error_number.h"
#include "fileio/file_table.h"
#include "platform/file_access.h"

namespace quorvane {

// Opens the named file (ANSI text; a relative name is taken from the current directory) for
// reading under the file number. On failure the number stays free. The name is cut to 255
// characters, and one holding * or ? is refused with 64, as the program always did.
void OpenForInput(FileNumber fileNumber, std::string_view name, ErrorNumber& errorNumber);

// The same for a name the system takes as it stands (UTF-16, any length, any character the
// file system allows): the names that come from outside, such as a command's argument, which
// the ANSI code page might not hold.
void OpenForInput(FileNumber fileNumber, std::u16string_view wideName, ErrorNumber& errorNumber);

// Longer lines than anyone can ask for: no bound.
inline constexpr std::size_t kUnboundedLine = static_cast<std::size_t>(-1);

// The next line without its line end; the empty text on failure (62 when nothing is left). A
// line longer than maxLength bytes fails with 7 ("Out of memory"), the rest of it unread, so
// that a file that never ends a line cannot take all the memory there is.
std::string ReadTextLine(FileNumber fileNumber, ErrorNumber& errorNumber,
                         std::size_t maxLength = kUnboundedLine);

// True when no further line can be read; consumes nothing.
bool AtEndOfFile(FileNumber fileNumber, ErrorNumber& errorNumber);

// Closes every open file number, even when one fails to close; reports the first failure.
void CloseFile(ErrorNumber& errorNumber);

// Puts another file access in place of the system's (null puts the system's back). Tests use
// it to inject any Windows code; it is not meant to change while a file is open.
void UseFileAccess(platform::FileAccess* access);

}  // namespace quorvane
