// On Windows the streams carry the ANSI code page, as the program's own texts do.
#include "platform/stream_text.h"

#include "platform/codepage.h"
#include "terminal/control_picture.h"

namespace quorvane::platform {

const std::string_view kStreamLineEnd = "\r\n";

std::u16string StreamTextToWide(std::string_view text) {
  return AnsiToWide(text);
}

void AppendAnsiAsStreamText(std::string& out, std::string_view ansi) {
  out.append(ansi);
}

// Pictures that the ANSI code page lacks become its default character: still no control.
void AppendShownText(std::string& out, std::u16string_view text) {
  std::u16string shown(text);
  for (char16_t& unit : shown) {
    if (IsControlCharacter(unit) || unit == 0x2028 || unit == 0x2029) unit = ControlPicture(unit);
  }
  out.append(WideToAnsi(shown));
}

void AppendShownAnsi(std::string& out, std::string_view ansi) {
  AppendShownText(out, AnsiToWide(ansi));
}

void AppendShownStreamText(std::string& out, std::string_view text) {
  AppendShownText(out, AnsiToWide(text));
}

}  // namespace quorvane::platform
