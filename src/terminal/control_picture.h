// What the console screen shows for a character that is a control: the Windows console draws
// C0 controls and DEL as the code page 437 pictures (☺ for 1, ← for 27, ⌂ for 127, ...), and
// the terminal backend draws the C1 controls (which Windows-1252's unused bytes turn into) as
// U+FFFD. Whatever shows outside text to a reader, on the screen or on a standard stream, takes
// these glyphs from here, so that a control never reaches a terminal and the two agree.
#pragma once

#include <array>

namespace quorvane::platform {

inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

// 0x00 shows as a blank cell.
inline constexpr std::array<char16_t, 32> kControlPictures = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC'};
inline constexpr char16_t kDeletePicture = u'\u2302';

// C0, DEL and C1.
constexpr bool IsControlCharacter(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The glyph shown for a control character (or for any other unit that must not be sent as it
// is): its picture for C0 and DEL, U+FFFD for everything else.
constexpr char16_t ControlPicture(char32_t c) {
  if (c < 0x20) return kControlPictures[c];
  if (c == 0x7F) return kDeletePicture;
  return kReplacementCharacter;
}

}  // namespace quorvane::platform
