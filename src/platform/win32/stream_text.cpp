// On Windows the streams carry the ANSI code page, as the program's own texts do.
#include "platform/stream_text.h"

#include "platform/codepage.h"

namespace quorvane::platform {

const std::string_view kStreamLineEnd = "\r\n";

std::u16string StreamTextToWide(std::string_view text) {
  return AnsiToWide(text);
}

void AppendAnsiAsStreamText(std::string& out, std::string_view ansi) {
  out.append(ansi);
}

}  // namespace quorvane::platform
