// Conversion between ANSI text and UTF-16: the system's ANSI code page on Windows, Windows-1252
// everywhere else.
#pragma once

#include <string>
#include <string_view>

namespace quorvane::platform {

// MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED): one code unit per byte of a single-byte code
// page.
std::u16string AnsiToWide(std::string_view text);

// WideCharToMultiByte(CP_ACP, 0): a unit the code page cannot represent becomes its default
// character ('?'). On failure, the empty text.
std::string WideToAnsi(std::u16string_view text);

}  // namespace quorvane::platform
