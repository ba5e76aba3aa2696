// What a terminal is sent for the text of a console cell or title. Every cell becomes exactly
// one column of visible text, so that nothing a cell holds can move the row or reach the
// terminal as a control: C0 controls and DEL show as the Windows console's own glyphs for them
// (the code page 437 pictures), while C1 controls, surrogates, characters that terminals draw
// two columns wide and those they draw in no column at all show as U+FFFD. Characters of
// ambiguous width are drawn as one column, as terminals do unless told otherwise.
#pragma once

#include <string>
#include <string_view>

namespace quorvane::platform {

// The cell's character drawn as itself (it takes one column and is no control).
bool DrawsAsItself(char16_t unit);

// Appends the UTF-8 bytes that draw one cell.
void AppendCellGlyph(std::string& out, char16_t unit);

// Appends a title as UTF-8, with controls and lone surrogates replaced as in cells, so that
// nothing in it can end the title's escape sequence early.
void AppendTitleText(std::string& out, std::u16string_view title);

}  // namespace quorvane::platform
