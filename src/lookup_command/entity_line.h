// quorvane-lookup --cty: whole call signs resolved from the cty data, one line per entry.
#pragma once

#include <string>
#include <string_view>

#include "cty/cty_resolver.h"

namespace quorvane {

// Appends the answer to one entry's call (upper-cased, not empty): the entry as shown (its
// controls already glyphs), a tab and the entity's name, empty when the call cannot be
// resolved. The cty file's texts are shown as the entry is: no name can add a line or a column.
// With fields, the entity's primary prefix, name, DXCC number, continent, CQ zone, ITU zone,
// latitude, longitude and UTC offset follow the entry instead, the matching prefix's or call's
// overrides applied, every column there (empty where there is nothing), so that the columns line
// up. Latitude is North-positive and longitude East-positive, in degrees; a maritime or
// aeronautical mobile call has DXCC 0 and no zones or position.
void AppendCtyAnswer(const CtyResolver& resolver, std::string_view shownEntry,
                     std::string_view call, bool fields, std::string& out);

}  // namespace quorvane
