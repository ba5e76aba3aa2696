/*
 * Maps what a terminal sends onto the keys of a US keyboard as a Windows console names them.
 * AsciiKeyCode covers single printable characters: letters and digits are computed, and
 * punctuation is looked up in a table. LetterKey and TildeKey resolve the final letter and the
 * number of a CSI or SS3 sequence. ModifierState turns xterm's modifier parameter into control-key
 * flags. Every table is a constant and no function keeps state, so calls can come in any order.
 */
#include "terminal/terminal_key_table.h"

#include <array>
#include <iterator>

namespace quorvane::platform {

namespace {

// Indexed by a letter's offset from 'a', so 'a' and 'A' share one entry and land on the same key.
constexpr std::array<std::uint8_t, 26> kLetterScanCodes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

struct PunctuationKey {
  char character;
  KeyCode code;
};

// The keys of the US keyboard that are neither letters nor digits.
constexpr PunctuationKey kPunctuation[] = {
    {' ', {0x20, 0x39, false}},  {'!', {'1', 0x02, true}},    {'@', {'2', 0x03, true}},
    {'#', {'3', 0x04, true}},    {'$', {'4', 0x05, true}},    {'%', {'5', 0x06, true}},
    {'^', {'6', 0x07, true}},    {'&', {'7', 0x08, true}},    {'*', {'8', 0x09, true}},
    {'(', {'9', 0x0A, true}},    {')', {'0', 0x0B, true}},    {'-', {0xBD, 0x0C, false}},
    {'_', {0xBD, 0x0C, true}},   {'=', {0xBB, 0x0D, false}},  {'+', {0xBB, 0x0D, true}},
    {'[', {0xDB, 0x1A, false}},  {'{', {0xDB, 0x1A, true}},   {']', {0xDD, 0x1B, false}},
    {'}', {0xDD, 0x1B, true}},   {';', {0xBA, 0x27, false}},  {':', {0xBA, 0x27, true}},
    {'\'', {0xDE, 0x28, false}}, {'"', {0xDE, 0x28, true}},   {'`', {0xC0, 0x29, false}},
    {'~', {0xC0, 0x29, true}},   {'\\', {0xDC, 0x2B, false}}, {'|', {0xDC, 0x2B, true}},
    {',', {0xBC, 0x33, false}},  {'<', {0xBC, 0x33, true}},   {'.', {0xBE, 0x34, false}},
    {'>', {0xBE, 0x34, true}},   {'/', {0xBF, 0x35, false}},  {'?', {0xBF, 0x35, true}},
};

constexpr NamedKey kUp{0x26, 0x48, kEnhancedKey};
constexpr NamedKey kDown{0x28, 0x50, kEnhancedKey};
constexpr NamedKey kLeft{0x25, 0x4B, kEnhancedKey};
constexpr NamedKey kRight{0x27, 0x4D, kEnhancedKey};
constexpr NamedKey kHome{0x24, 0x47, kEnhancedKey};
constexpr NamedKey kEnd{0x23, 0x4F, kEnhancedKey};
constexpr NamedKey kPageUp{0x21, 0x49, kEnhancedKey};
constexpr NamedKey kPageDown{0x22, 0x51, kEnhancedKey};
constexpr NamedKey kInsert{0x2D, 0x52, kEnhancedKey};
constexpr NamedKey kDelete{0x2E, 0x53, kEnhancedKey};
constexpr NamedKey kKeypadFive{kVkClear, 0x4C, 0};

}  // namespace

// Lowercase letters take the uppercase letter as virtual key without Shift, and uppercase letters
// add Shift. Digits 1 to 9 get scan codes from 0x02 up, so '9' gives 0x0A, and '0' comes after
// them as 0x0B. Control bytes, DEL and bytes from 0x80 up reach the final all-zero return.
KeyCode AsciiKeyCode(unsigned char c) {
  if (c >= 'a' && c <= 'z') {
    return {static_cast<std::uint16_t>(c - 'a' + 'A'), kLetterScanCodes[c - 'a'], false};
  }
  if (c >= 'A' && c <= 'Z') return {c, kLetterScanCodes[c - 'A'], true};
  if (c >= '1' && c <= '9') return {c, static_cast<std::uint16_t>(c - '1' + 0x02), false};
  if (c == '0') return {'0', 0x0B, false};
  // A linear search that returns the first match; each character appears in the table once.
  for (const PunctuationKey& key : kPunctuation) {
    if (key.character == static_cast<char>(c)) return key.code;
  }
  return {0, 0, false};
}

// Expects 'a' to 'z'; the value is used as an index without a range check.
std::uint16_t LetterScanCode(unsigned char letter) {
  return kLetterScanCodes[letter - 'a'];
}

// Keypad 5 ('E') has no enhanced flag, unlike the arrows, Home and End. Any other byte gives
// kNoKey.
NamedKey LetterKey(unsigned char final) {
  static constexpr struct {
    char final;
    NamedKey key;
  } kKeys[] = {{'A', kUp},
               {'B', kDown},
               {'C', kRight},
               {'D', kLeft},
               {'H', kHome},
               {'F', kEnd},
               {'E', kKeypadFive},
               {'P', FunctionKey(1)},
               {'Q', FunctionKey(2)},
               {'R', FunctionKey(3)},
               {'S', FunctionKey(4)}};
  for (const auto& k : kKeys) {
    if (k.final == static_cast<char>(final)) return k.key;
  }
  return kNoKey;
}

NamedKey TildeKey(int n) {
  // Indexed directly by n, with kNoKey in the gaps (0, 9, 10, 16, 22). So 15 gives F5, 17 gives
  // F6, and 23 and 24 give F11 and F12.
  static constexpr NamedKey kKeys[] = {
      kNoKey,         kHome,          kInsert,        kDelete,         kEnd,   kPageUp,
      kPageDown,      kHome,          kEnd,           kNoKey,          kNoKey, FunctionKey(1),
      FunctionKey(2), FunctionKey(3), FunctionKey(4), FunctionKey(5),  kNoKey, FunctionKey(6),
      FunctionKey(7), FunctionKey(8), FunctionKey(9), FunctionKey(10), kNoKey, FunctionKey(11),
      FunctionKey(12)};
  // Negative numbers and numbers past the table's 25 entries, such as 99, give kNoKey.
  return n >= 0 && n < static_cast<int>(std::size(kKeys)) ? kKeys[n] : kNoKey;
}

// Parameters below 2, which includes an absent one read as 0, mean no modifiers. Only the low
// three bits of parameter - 1 count, so the Meta bit (8) adds nothing. Example: 5 gives 4, which
// is Ctrl; 2 gives Shift; 3 gives Alt.
std::uint32_t ModifierState(int parameter) {
  if (parameter < 2) return 0;
  const int bits = parameter - 1;
  std::uint32_t state = 0;
  if (bits & 1) state |= kShiftPressed;
  if (bits & 2) state |= kLeftAltPressed;
  if (bits & 4) state |= kLeftCtrlPressed;
  return state;
}

}  // namespace quorvane::platform
