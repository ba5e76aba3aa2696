// A data file read whole by the command-line tools (cty data, Club Log's data), with the same
// rules for every kind: read to its end rather than measured first, so that a pipe reads as
// well as a file; a device refused, since /dev/zero or a terminal would only fill the bound or
// wait; a directory said to be one; and a bound far above any real file of the kind.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// The file named by path (as the system takes file names), up to maxBytes; false with the
// reason in why ("cannot read: No such file or directory", "larger than 4 MiB: not cty data",
// with kind naming what the file should hold). missing, when given, tells whether the file is
// simply not there.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string_view kind,
                   std::string& text, std::string& why, bool* missing = nullptr);

}  // namespace quorvane
