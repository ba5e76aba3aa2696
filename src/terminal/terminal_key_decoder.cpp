#include "terminal/terminal_key_decoder.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace quorvane::platform {

namespace {

// Windows virtual-key codes the decoder gives.
constexpr std::uint16_t kVkBack = 0x08;
constexpr std::uint16_t kVkTab = 0x09;
constexpr std::uint16_t kVkClear = 0x0C;
constexpr std::uint16_t kVkReturn = 0x0D;
constexpr std::uint16_t kVkEscape = 0x1B;
constexpr std::uint16_t kVkF1 = 0x70;

// Scan codes of the keys that have no character of their own on a US keyboard.
constexpr std::uint16_t kScanEscape = 0x01;
constexpr std::uint16_t kScanBackspace = 0x0E;
constexpr std::uint16_t kScanTab = 0x0F;
constexpr std::uint16_t kScanEnter = 0x1C;

constexpr char16_t kReplacement = u'\uFFFD';
constexpr std::size_t kMaxParameters = 32;

struct KeyCode {
  std::uint16_t virtualKey;
  std::uint16_t scanCode;
  bool shift;  // the character needs Shift on a US keyboard
};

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

// The key of each printable ASCII character on a US keyboard.
KeyCode AsciiKeyCode(unsigned char c) {
  if (c >= 'a' && c <= 'z') {
    return {static_cast<std::uint16_t>(c - 'a' + 'A'), kLetterScanCodes[c - 'a'], false};
  }
  if (c >= 'A' && c <= 'Z') return {c, kLetterScanCodes[c - 'A'], true};
  if (c >= '1' && c <= '9') return {c, static_cast<std::uint16_t>(c - '1' + 0x02), false};
  if (c == '0') return {'0', 0x0B, false};
  for (const PunctuationKey& key : kPunctuation) {
    if (key.character == static_cast<char>(c)) return key.code;
  }
  return {0, 0, false};
}

struct NamedKey {
  std::uint16_t virtualKey;
  std::uint16_t scanCode;
  std::uint32_t flags;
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
constexpr NamedKey kNone{0, 0, 0};

constexpr NamedKey FunctionKey(int n) {  // 1..12
  const auto vk = static_cast<std::uint16_t>(kVkF1 + n - 1);
  if (n <= 10) return {vk, static_cast<std::uint16_t>(0x3B + n - 1), 0};
  return {vk, static_cast<std::uint16_t>(n == 11 ? 0x57 : 0x58), 0};
}

// The final letters shared by CSI and SS3: arrows, Home, End, keypad 5, F1-F4.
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
  return kNone;
}

// CSI n ~ (VT220 and xterm; rxvt also ends them with $ ^ @).
NamedKey TildeKey(int n) {
  static constexpr NamedKey kKeys[] = {
      kNone,          kHome,          kInsert,        kDelete,         kEnd,  kPageUp,
      kPageDown,      kHome,          kEnd,           kNone,           kNone, FunctionKey(1),
      FunctionKey(2), FunctionKey(3), FunctionKey(4), FunctionKey(5),  kNone, FunctionKey(6),
      FunctionKey(7), FunctionKey(8), FunctionKey(9), FunctionKey(10), kNone, FunctionKey(11),
      FunctionKey(12)};
  return n >= 0 && n < static_cast<int>(std::size(kKeys)) ? kKeys[n] : kNone;
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
std::uint32_t ModifierState(int parameter) {
  if (parameter < 2) return 0;
  const int bits = parameter - 1;
  std::uint32_t state = 0;
  if (bits & 1) state |= kShiftPressed;
  if (bits & 2) state |= kLeftAltPressed;
  if (bits & 4) state |= kLeftCtrlPressed;
  return state;
}

// Splits "n;m" into numbers (an empty field is -1); false for anything but digits and ';'.
bool ParseNumbers(const std::string& text, std::array<int, 4>& numbers, int& count) {
  count = 1;
  numbers.fill(-1);
  for (char c : text) {
    if (c == ';') {
      if (count == static_cast<int>(numbers.size())) return false;
      ++count;
    } else if (c >= '0' && c <= '9') {
      int& n = numbers[count - 1];
      n = n < 0 ? c - '0' : (n > 9999 ? n : n * 10 + (c - '0'));
    } else {
      return false;
    }
  }
  if (text.empty()) count = 0;
  return true;
}

}  // namespace

void TerminalKeyDecoder::Feed(std::string_view bytes) {
  if (bytes.empty()) return;
  pausedFor_ = 0;
  for (char c : bytes)
    Step(static_cast<unsigned char>(c));
}

void TerminalKeyDecoder::Pause(std::uint32_t milliseconds) {
  if (state_ == State::Ground) return;
  pausedFor_ += milliseconds;
  if (pausedFor_ < kPauseMilliseconds) return;
  pausedFor_ = 0;
  const State was = state_;
  const bool bare = parameters_.empty() && !parametersOverflow_;
  state_ = State::Ground;
  parameters_.clear();
  parametersOverflow_ = false;
  switch (was) {
    case State::Escape:
      altPending_ = false;
      EmitKey(kVkEscape, kScanEscape, 0, 0);
      break;
    case State::Csi:  // a lone ESC [ or ESC O was Alt + that key
      if (bare) EmitAscii('[', kLeftAltPressed);
      break;
    case State::Ss3:
      if (bare) EmitAscii('O', kLeftAltPressed);
      break;
    case State::Utf8:
      EmitCharacter(kReplacement);
      break;
    default:
      break;
  }
  altPending_ = false;
}

bool TerminalKeyDecoder::TakeCursorReport(Coord& position) {
  if (!cursorReportReady_) return false;
  cursorReportReady_ = false;
  position = cursorReport_;
  return true;
}

void TerminalKeyDecoder::Step(unsigned char byte) {
  switch (state_) {
    case State::Ground:
      StepGround(byte);
      return;
    case State::Escape:
      StepEscape(byte);
      return;
    case State::Csi:
      StepCsi(byte);
      return;
    case State::Ss3:
      StepParameters(byte, &TerminalKeyDecoder::FinishSs3);
      return;
    case State::LinuxFunction:
      StepLinuxFunction(byte);
      return;
    case State::Utf8:
      StepUtf8(byte);
      return;
  }
}

void TerminalKeyDecoder::StepGround(unsigned char byte) {
  const bool afterCr = lastWasCr_;
  lastWasCr_ = false;
  if (byte >= 0x20 && byte < 0x7F) {
    EmitAscii(byte, 0);
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    StartUtf8(byte);
  } else if (byte >= 0x80) {
    EmitCharacter(kReplacement);
  } else {
    Control(byte, afterCr);
  }
}

void TerminalKeyDecoder::StepEscape(unsigned char byte) {
  if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::Csi : State::Ss3;
    altPending_ = false;
    return;
  }
  if (byte == 0x1B) {  // the first ESC stood alone
    altPending_ = false;
    EmitKey(kVkEscape, kScanEscape, 0, 0);
    return;
  }
  state_ = State::Ground;
  altPending_ = true;
  StepGround(byte);
}

void TerminalKeyDecoder::StepCsi(unsigned char byte) {
  if (byte == '[' && parameters_.empty() && !parametersOverflow_) {
    state_ = State::LinuxFunction;
    return;
  }
  // rxvt ends Shift + editing key with '$', which is otherwise an intermediate byte
  if (byte == '$' && !parameters_.empty() && !parametersOverflow_ &&
      parameters_.find_first_not_of("0123456789") == std::string::npos) {
    state_ = State::Ground;
    FinishCsi(byte);
    parameters_.clear();
    return;
  }
  StepParameters(byte, &TerminalKeyDecoder::FinishCsi);
}

void TerminalKeyDecoder::StepParameters(unsigned char byte, FinishSequence finish) {
  if (byte >= 0x20 && byte <= 0x3F) {
    if (parameters_.size() < kMaxParameters) {
      parameters_.push_back(static_cast<char>(byte));
    } else {
      parametersOverflow_ = true;
    }
    return;
  }
  if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::Ground;
    if (!parametersOverflow_) (this->*finish)(byte);
    parameters_.clear();
    parametersOverflow_ = false;
    return;
  }
  AbandonSequence();
  Step(byte);
}

void TerminalKeyDecoder::StepLinuxFunction(unsigned char byte) {
  if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::Ground;
    if (byte >= 'A' && byte <= 'E') {
      const NamedKey key = FunctionKey(byte - 'A' + 1);
      EmitKey(key.virtualKey, key.scanCode, 0, key.flags);
    }
    return;
  }
  AbandonSequence();
  Step(byte);
}

void TerminalKeyDecoder::StartUtf8(unsigned char lead) {
  state_ = State::Utf8;
  utf8Lower_ = 0x80;
  utf8Upper_ = 0xBF;
  if (lead < 0xE0) {
    utf8Remaining_ = 1;
    utf8Value_ = lead & 0x1F;
  } else if (lead < 0xF0) {
    utf8Remaining_ = 2;
    utf8Value_ = lead & 0x0F;
    if (lead == 0xE0) utf8Lower_ = 0xA0;  // no overlong forms
    if (lead == 0xED) utf8Upper_ = 0x9F;  // no surrogates
  } else {
    utf8Remaining_ = 3;
    utf8Value_ = lead & 0x07;
    if (lead == 0xF0) utf8Lower_ = 0x90;
    if (lead == 0xF4) utf8Upper_ = 0x8F;  // nothing above U+10FFFF
  }
}

void TerminalKeyDecoder::StepUtf8(unsigned char byte) {
  if (byte >= utf8Lower_ && byte <= utf8Upper_) {
    utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
    utf8Lower_ = 0x80;
    utf8Upper_ = 0xBF;
    if (--utf8Remaining_ == 0) {
      state_ = State::Ground;
      FinishUtf8(utf8Value_);
    }
    return;
  }
  // the sequence broke off: one replacement for what came, then this byte on its own
  state_ = State::Ground;
  EmitCharacter(kReplacement);
  Step(byte);
}

void TerminalKeyDecoder::Control(unsigned char byte, bool afterCr) {
  switch (byte) {
    case 0x1B:
      state_ = State::Escape;
      return;
    case '\r':
      EmitKey(kVkReturn, kScanEnter, u'\r', 0);
      lastWasCr_ = true;
      return;
    case '\n':
      // Some terminals and pastes end a line with CR LF: that is one Enter, not two. A lone LF
      // is Ctrl+J, which a terminal cannot tell from it; Enter always sends CR.
      if (afterCr) {
        altPending_ = false;
        return;
      }
      EmitKey('J', kLetterScanCodes['j' - 'a'], u'\n', kLeftCtrlPressed);
      return;
    case 0x08:
    case 0x7F:
      EmitKey(kVkBack, kScanBackspace, u'\b', 0);
      return;
    case '\t':
      EmitKey(kVkTab, kScanTab, u'\t', 0);
      return;
    case 0x00:  // Ctrl+@ (Ctrl+2, Ctrl+Space)
      EmitKey('2', 0x03, 0, kLeftCtrlPressed);
      return;
    case 0x1C:
      EmitKey(0xDC, 0x2B, 0x1C, kLeftCtrlPressed);
      return;
    case 0x1D:
      EmitKey(0xDD, 0x1B, 0x1D, kLeftCtrlPressed);
      return;
    case 0x1E:
      EmitKey('6', 0x07, 0x1E, kLeftCtrlPressed | kShiftPressed);
      return;
    case 0x1F:
      EmitKey(0xBD, 0x0C, 0x1F, kLeftCtrlPressed | kShiftPressed);
      return;
    default: {  // Ctrl + letter
      const auto letter = static_cast<unsigned char>('a' + byte - 1);
      EmitKey(static_cast<std::uint16_t>(letter - 'a' + 'A'), kLetterScanCodes[letter - 'a'], byte,
              kLeftCtrlPressed);
      return;
    }
  }
}

void TerminalKeyDecoder::FinishCsi(unsigned char final) {
  std::array<int, 4> n{};
  int count = 0;
  if (!ParseNumbers(parameters_, n, count)) return;  // private, intermediate or odd: swallowed

  if (final == 'R' && cursorReportExpected_ && count == 2 && n[0] >= 1 && n[1] >= 1) {
    cursorReportExpected_ = false;
    cursorReportReady_ = true;
    cursorReport_ = {static_cast<std::int16_t>(std::min(n[1] - 1, 0x7FFE)),
                     static_cast<std::int16_t>(std::min(n[0] - 1, 0x7FFE))};
    return;
  }

  NamedKey key = kNone;
  std::uint32_t modifiers = 0;
  switch (final) {
    case 'Z':
      EmitKey(kVkTab, kScanTab, u'\t', kShiftPressed);
      return;
    case '~':
    case '$':
    case '^':
    case '@':
      if (count < 1 || count > 2) return;
      key = TildeKey(n[0]);
      if (final == '~') modifiers = count == 2 ? ModifierState(n[1]) : 0;
      if (final == '$') modifiers = kShiftPressed;
      if (final == '^') modifiers = kLeftCtrlPressed;
      if (final == '@') modifiers = kLeftCtrlPressed | kShiftPressed;
      break;
    default:
      if (count > 2) return;
      key = LetterKey(final);
      modifiers = count == 2 ? ModifierState(n[1]) : 0;
      break;
  }
  if (key.virtualKey != 0) EmitKey(key.virtualKey, key.scanCode, 0, key.flags | modifiers);
}

void TerminalKeyDecoder::FinishSs3(unsigned char final) {
  std::array<int, 4> n{};
  int count = 0;
  if (!ParseNumbers(parameters_, n, count) || count > 2) return;
  // The modifier comes alone (ESC O 5 A) or after a 1 (ESC O 1 ; 5 A).
  const std::uint32_t modifiers = count == 0 ? 0 : ModifierState(n[count - 1]);
  if (final == 'M') {  // keypad Enter
    EmitKey(kVkReturn, kScanEnter, u'\r', kEnhancedKey | modifiers);
    return;
  }
  if (final >= 'j' && final <= 'y') {  // the keypad in application mode
    static constexpr char kKeypad[] = "*+,-./0123456789";
    EmitAscii(static_cast<unsigned char>(kKeypad[final - 'j']), modifiers);
    return;
  }
  const NamedKey key = LetterKey(final);
  if (key.virtualKey != 0) EmitKey(key.virtualKey, key.scanCode, 0, key.flags | modifiers);
}

void TerminalKeyDecoder::FinishUtf8(char32_t codePoint) {
  EmitCharacter(codePoint);
}

void TerminalKeyDecoder::AbandonSequence() {
  state_ = State::Ground;
  parameters_.clear();
  parametersOverflow_ = false;
  altPending_ = false;
}

void TerminalKeyDecoder::EmitAscii(unsigned char byte, std::uint32_t extraState) {
  const KeyCode code = AsciiKeyCode(byte);
  EmitKey(code.virtualKey, code.scanCode, byte, extraState | (code.shift ? kShiftPressed : 0));
}

void TerminalKeyDecoder::EmitCharacter(char32_t codePoint) {
  if (codePoint <= 0xFFFF) {
    EmitKey(0, 0, static_cast<char16_t>(codePoint), 0);
    return;
  }
  const char32_t v = codePoint - 0x10000;
  const bool alt = altPending_;
  EmitKey(0, 0, static_cast<char16_t>(0xD800 + (v >> 10)), 0);
  altPending_ = alt;
  EmitKey(0, 0, static_cast<char16_t>(0xDC00 + (v & 0x3FF)), 0);
}

void TerminalKeyDecoder::EmitKey(std::uint16_t virtualKey, std::uint16_t scanCode,
                                 char16_t character, std::uint32_t controlState) {
  if (altPending_) controlState |= kLeftAltPressed;
  altPending_ = false;
  InputRecord record;
  record.eventType = InputEventType::Key;
  record.keyDown = true;
  record.repeatCount = 1;
  record.virtualKeyCode = virtualKey;
  record.virtualScanCode = scanCode;
  record.character = character;
  record.controlKeyState = controlState;
  records_.push_back(record);
  // The Windows console queues a release after every press.
  record.keyDown = false;
  records_.push_back(record);
}

}  // namespace quorvane::platform
