#include "terminal/terminal_key_decoder.h"

#include <algorithm>
#include <array>

#include "terminal/terminal_key_table.h"

namespace quorvane::platform {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr std::size_t kMaxParameters = 32;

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
      EmitKey('J', LetterScanCode('j'), u'\n', kLeftCtrlPressed);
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
      EmitKey(static_cast<std::uint16_t>(letter - 'a' + 'A'), LetterScanCode(letter), byte,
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

  NamedKey key = kNoKey;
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
