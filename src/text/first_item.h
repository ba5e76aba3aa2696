// The rule that picks the entry out of a typed line. Both front ends, the dialogue and the
// command line, take every entry through it, so an entry means the same in either.
#pragma once

#include <cstddef>
#include <string_view>

namespace quorvane {

// The line editor keeps at most this many code units; further characters are dropped. The
// command line cuts its entries at the same length, so that a long line means the same in both.
inline constexpr std::size_t kMaxInputLine = 10000;

// After leading spaces (U+0020 only), either the text between double quotes, the closing one
// possibly missing and whatever follows it ignored, or the text up to the first comma without
// its trailing spaces. Empty when nothing but spaces comes before the item's end.
std::u16string_view FirstItem(std::u16string_view line);
// The same rule over single bytes, for a line whose every byte is ASCII: such a line reads the
// same in UTF-8 and in every ANSI code page, so it needs no conversion.
std::string_view FirstItem(std::string_view line);

}  // namespace quorvane
