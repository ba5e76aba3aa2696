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

// Outside text (an entry, a name from a data file, a file name in a message) as stream text
// that shows it without acting on it: every control character (C0, DEL, C1) and the Unicode
// line and paragraph separators are written as the glyph the console screen shows for them
// (terminal/control_picture.h), a lone surrogate as U+FFFD. Nothing written this way can end a
// line, add a tab-separated column or reach a terminal as a control. Every front end that
// writes outside text to a standard stream goes through these.
void AppendShownText(std::string& out, std::u16string_view text);
void AppendShownAnsi(std::string& out, std::string_view ansi);
void AppendShownStreamText(std::string& out, std::string_view text);

}  // namespace quorvane::platform
