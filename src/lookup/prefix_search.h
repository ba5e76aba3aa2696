#pragma once

#include <string_view>

#include "lookup/lookup_output.h"
#include "lookup/prefix_table.h"

namespace quorvane {

// Writes, through output, every entity whose prefix list matches the upper-cased query: first
// the prefixes that begin with the whole query, then, one character shorter each pass, the
// prefixes that equal what is left, down to one character and the not-found line. Every pass
// starts with ClearScreen. The query is never empty.
void SearchPrefix(const PrefixTable& table, std::string_view query, LookupOutput& output);

}  // namespace quorvane
