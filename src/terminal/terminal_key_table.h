// The keys that a terminal's bytes name, as a Windows console names them on a US keyboard:
// virtual-key code, scan code, and the Shift a character needs. Tables only, for the key
// decoder (terminal_key_decoder.h), which reads the sequences.
#pragma once

#include <cstdint>

#include "terminal/console_types.h"

namespace quorvane::platform {

// Windows virtual-key codes the decoder gives.
inline constexpr std::uint16_t kVkBack = 0x08;
inline constexpr std::uint16_t kVkTab = 0x09;
inline constexpr std::uint16_t kVkClear = 0x0C;
inline constexpr std::uint16_t kVkReturn = 0x0D;
inline constexpr std::uint16_t kVkEscape = 0x1B;
inline constexpr std::uint16_t kVkF1 = 0x70;

// Scan codes of the keys that have no character of their own on a US keyboard.
inline constexpr std::uint16_t kScanEscape = 0x01;
inline constexpr std::uint16_t kScanBackspace = 0x0E;
inline constexpr std::uint16_t kScanTab = 0x0F;
inline constexpr std::uint16_t kScanEnter = 0x1C;

struct KeyCode {
  std::uint16_t virtualKey;
  std::uint16_t scanCode;
  bool shift;  // the character needs Shift on a US keyboard
};

// The key of each printable ASCII character; all 0 for any other byte.
KeyCode AsciiKeyCode(unsigned char c);
// The scan code of a letter's key, 'a' to 'z'.
std::uint16_t LetterScanCode(unsigned char letter);

struct NamedKey {
  std::uint16_t virtualKey;
  std::uint16_t scanCode;
  std::uint32_t flags;
};

inline constexpr NamedKey kNoKey{0, 0, 0};

constexpr NamedKey FunctionKey(int n) {  // 1..12
  const auto vk = static_cast<std::uint16_t>(kVkF1 + n - 1);
  if (n <= 10) return {vk, static_cast<std::uint16_t>(0x3B + n - 1), 0};
  return {vk, static_cast<std::uint16_t>(n == 11 ? 0x57 : 0x58), 0};
}

// The final letters shared by CSI and SS3: arrows, Home, End, keypad 5, F1-F4; kNoKey for any
// other.
NamedKey LetterKey(unsigned char final);
// CSI n ~ (VT220 and xterm; rxvt also ends them with $ ^ @); kNoKey where n names no key.
NamedKey TildeKey(int n);
// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
std::uint32_t ModifierState(int parameter);

}  // namespace quorvane::platform
