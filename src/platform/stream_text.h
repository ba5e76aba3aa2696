// The text of command-line arguments and standard streams. On POSIX that is UTF-8, and the
// program's ANSI texts are converted on the way out; on Windows it is the ANSI code page itself.
#pragma once

#include <string>
#include <string_view>

namespace quorvane::platform {

// The line end written after each output line.
extern const std::string_view kStreamLineEnd;

// Stream text to UTF-16. Bytes that are not UTF-8 become U+FFFD, one for each maximal bad run
// that could begin a character; characters beyond U+FFFF become surrogate pairs.
std::u16string StreamTextToWide(std::string_view text);

// Appends ANSI text to out as stream text.
void AppendAnsiAsStreamText(std::string& out, std::string_view ansi);

}  // namespace quorvane::platform
