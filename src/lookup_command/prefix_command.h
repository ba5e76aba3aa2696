// quorvane-lookup's own mode: the dialogue's search on the program's prefix table, each answer
// as the lines the screen would keep.
#pragma once

#include <string>
#include <string_view>

#include "fileio/error_number.h"
#include "lookup/prefix_table.h"
#include "lookup_command/answer_format.h"

namespace quorvane {

// Appends the answer to one entry's item (upper-cased, not empty): for each line of the search's
// answer, the entry as shown (its controls already glyphs), a tab and that line. With fields,
// a matching entity's eight columns of the data file, in the file's order and parted by tabs,
// stand in place of its line; the not-found line stays as it is. The table's ANSI text is shown
// as the entry is: no name can add a line or a column.
void AppendPrefixAnswer(const PrefixTable& table, std::string_view shownEntry,
                        std::string_view query, bool fields, std::string& out);

// Appends the formatted rows of one entry's item (upper-cased, not empty): one for each matching
// entity, or one with no entity when none matches. The table's UTC offset counts West-positive,
// as the cty data does; the row's counts East-positive, as the public API's does. entity is
// scratch space.
void AppendPrefixRows(const PrefixTable& table, std::string_view shownEntry, std::string_view query,
                      AnswerFormat format, Entity& entity, std::string& out);

}  // namespace quorvane
