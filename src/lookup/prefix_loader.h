#pragma once

#include <string>
#include <string_view>

#include "fileio/error_number.h"
#include "lookup/lookup_output.h"
#include "lookup/prefix_file.h"
#include "lookup/prefix_table.h"
#include "text/text.h"

namespace quorvane {

// Fills the table from the named file (ANSI text; the dialogue's Prefix.txt in the current
// directory unless another is named): the header line is skipped, and
// every further line is one entry of eight tab-separated fields, as many as the table holds stored
// while every line is counted. When the file cannot be opened, the error number and its text
// go out through output as one line, a key is awaited, and the result is that number and text
// together; otherwise the result is empty, whatever the file held. A file past the bounds of
// prefix_file.h is reported the same way, as 7 "Out of memory", once it is closed.
Text LoadPrefixTable(PrefixTable& table, LookupOutput& output,
                     std::string_view fileName = kPrefixFileName, PrefixFileBounds bounds = {});

// The same for a name from outside (UTF-16, as the system takes it: any length, any character).
Text LoadPrefixTable(PrefixTable& table, LookupOutput& output, std::u16string_view fileName);

// The load beneath both, for a caller that tells of a failure in its own way: nothing is
// written and no key awaited. The result is the number of the failure that stopped the load (the
// opening's, or 7 for a file past the bounds), 0 when the file was loaded.
ErrorNumber ReadPrefixTable(PrefixTable& table, std::u16string_view fileName);

}  // namespace quorvane
