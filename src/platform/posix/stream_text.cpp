// UTF-8 both ways; the ANSI side is Windows-1252, as everywhere off Windows.
#include "platform/stream_text.h"

#include <cstdint>
#include <cstring>

#include "platform/codepage.h"
#include "terminal/control_picture.h"
#include "terminal/utf8.h"

namespace quorvane::platform {

const std::string_view kStreamLineEnd = "\n";

namespace {

// The continuation bytes allowed after a lead byte: the second byte's range is narrower for
// E0, ED, F0 and F4, which keeps out overlong forms, surrogates and values beyond U+10FFFF.
struct LeadByte {
  int continuations;
  unsigned char secondLow;
  unsigned char secondHigh;
};

bool Lead(unsigned char byte, LeadByte& lead) {
  if (byte >= 0xC2 && byte <= 0xDF)
    lead = {1, 0x80, 0xBF};
  else if (byte == 0xE0)
    lead = {2, 0xA0, 0xBF};
  else if (byte == 0xED)
    lead = {2, 0x80, 0x9F};
  else if (byte >= 0xE1 && byte <= 0xEF)
    lead = {2, 0x80, 0xBF};
  else if (byte == 0xF0)
    lead = {3, 0x90, 0xBF};
  else if (byte >= 0xF1 && byte <= 0xF3)
    lead = {3, 0x80, 0xBF};
  else if (byte == 0xF4)
    lead = {3, 0x80, 0x8F};
  else
    return false;
  return true;
}

// How many bytes at the start of text are printable ASCII, the same in every form and shown as
// they are.
std::size_t PrintableAsciiLength(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x20 &&
         static_cast<unsigned char>(text[i]) < 0x7F)
    ++i;
  return i;
}

}  // namespace

std::u16string StreamTextToWide(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      wide.push_back(byte);
      ++i;
      continue;
    }
    LeadByte lead{};
    if (!Lead(byte, lead)) {
      wide.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    char32_t value = byte & (0x3F >> lead.continuations);
    std::size_t next = i + 1;
    bool complete = true;
    for (int k = 0; k < lead.continuations; ++k, ++next) {
      const unsigned char low = k == 0 ? lead.secondLow : 0x80;
      const unsigned char high = k == 0 ? lead.secondHigh : 0xBF;
      if (next >= text.size() || static_cast<unsigned char>(text[next]) < low ||
          static_cast<unsigned char>(text[next]) > high) {
        complete = false;
        break;
      }
      value = (value << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
    }
    i = next;
    if (!complete) {
      wide.push_back(u'\uFFFD');
    } else if (value > 0xFFFF) {
      value -= 0x10000;
      wide.push_back(static_cast<char16_t>(0xD800 | (value >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 | (value & 0x3FF)));
    } else {
      wide.push_back(static_cast<char16_t>(value));
    }
  }
  return wide;
}

void AppendAnsiAsStreamText(std::string& out, std::string_view ansi) {
  // Nearly every text is plain ASCII, the same in both: look at eight bytes at a time.
  std::size_t plain = 0;
  for (; plain + 8 <= ansi.size(); plain += 8) {
    std::uint64_t word;
    std::memcpy(&word, ansi.data() + plain, sizeof word);
    if ((word & 0x8080808080808080u) != 0) break;
  }
  while (plain < ansi.size() && static_cast<unsigned char>(ansi[plain]) < 0x80)
    ++plain;
  out.append(ansi.substr(0, plain));
  if (plain == ansi.size()) return;
  // Every unit of a single-byte code page lies in the BMP.
  for (char16_t unit : AnsiToWide(ansi.substr(plain)))
    AppendUtf8(out, unit);
}

void AppendShownText(std::string& out, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t point = CodePointAt(text, i);
    if (IsControlCharacter(point) || IsSurrogate(point) || point == 0x2028 || point == 0x2029) {
      AppendUtf8(out, ControlPicture(point));
    } else {
      AppendUtf8(out, point);
    }
  }
}

void AppendShownAnsi(std::string& out, std::string_view ansi) {
  const std::size_t plain = PrintableAsciiLength(ansi);
  out.append(ansi.substr(0, plain));
  if (plain < ansi.size()) AppendShownText(out, AnsiToWide(ansi.substr(plain)));
}

void AppendShownStreamText(std::string& out, std::string_view text) {
  const std::size_t plain = PrintableAsciiLength(text);
  out.append(text.substr(0, plain));
  if (plain < text.size()) AppendShownText(out, StreamTextToWide(text.substr(plain)));
}

}  // namespace quorvane::platform
