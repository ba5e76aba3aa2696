// Club Log's file as it is published, read in one pass without building a document: elements,
// their attributes and their text, with the five named character references. Anything else
// (comments, CDATA, numeric references, a carriage return in a value, any fault at all) stops
// it, and the document parser reads the file instead, which also says what is wrong. For any
// text that it reads to the end, both give the same data. It spares the load the document's
// memory, which costs more than the reading.
#pragma once

#include <cstddef>
#include <string>

#include "clublog/clublog_data.h"

namespace quorvane {

// Reads text, whose root's end tag stands first at rootEnd with only blanks after it, into data
// (its views pointing into text, as the document parser's do). False when the scan stops, with
// text as it was given and data to be thrown away.
bool ScanClublog(std::string& text, std::size_t rootEnd, ClublogData& data);

}  // namespace quorvane
