#include "console/console_input.h"

#include <utility>

#include "platform/codepage.h"
#include "text/first_item.h"

namespace quorvane {

namespace {

constexpr std::uint32_t kCharacterPoll = 1;
constexpr std::uint32_t kKeyPoll = 20;
// How long the input may fail on end before it counts as gone for good.
constexpr std::uint32_t kInputLostAfter = 1000;

constexpr std::uint8_t kEscScan = 0x01;

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;

bool IsLetterRow(std::uint8_t scan) {
  return (scan >= 0x10 && scan <= 0x19) || (scan >= 0x1E && scan <= 0x26) ||
         (scan >= 0x2C && scan <= 0x32);
}

// Ctrl, both Shifts, Alt, Caps Lock, Num Lock and Scroll Lock pressed on their own.
bool IsModifier(std::uint8_t scan) {
  return scan == 0x1D || scan == 0x2A || scan == 0x36 || scan == 0x38 || scan == 0x3A ||
         scan == 0x45 || scan == 0x46;
}

}  // namespace

bool ConsoleInput::RemoveKey() {
  platform::InputRecord record;
  std::uint32_t count = 0;
  return host_.ReadInput(inputHandle_, record, count) && count == 1;
}

KeyPress ConsoleInput::PeekKey() {
  peekFailed_ = false;
  for (;;) {
    platform::InputRecord record;
    std::uint32_t count = 0;
    if (!host_.PeekInput(inputHandle_, record, count)) {
      peekFailed_ = true;
      return {};
    }
    if (count == 0) return {};
    if (record.eventType == platform::InputEventType::Key && record.keyDown) {
      const auto scan = static_cast<std::uint8_t>(record.virtualScanCode & 0xFF);
      const bool alt =
          (record.controlKeyState & (platform::kRightAltPressed | platform::kLeftAltPressed)) != 0;
      if (record.character != 0) {
        // Alt with a letter is a command, not typing; AltGr arrives as Right Alt and is caught
        // too, while AltGr on the digit row still types its character.
        if (alt && IsLetterRow(scan)) return {KeyKind::ExtendedKey, 0, scan};
        return {KeyKind::CharacterKey, record.character, 0};
      }
      if (scan == kEscScan) return {KeyKind::CharacterKey, 0, 0};
      if (!IsModifier(scan)) return {KeyKind::ExtendedKey, 0, scan};
    }
    // A record that cannot be removed would be met again at once: leave it for the next look
    // after a sleep rather than spin.
    if (!RemoveKey()) return {};
  }
}

bool ConsoleInput::InputLost(std::uint32_t sleptMilliseconds) {
  if (!peekFailed_) {
    failedMilliseconds_ = 0;
    return false;
  }
  failedMilliseconds_ += sleptMilliseconds;
  return failedMilliseconds_ >= kInputLostAfter;
}

char16_t ConsoleInput::WaitForCharacter() {
  for (;;) {
    host_.Sleep(kCharacterPoll);
    if (firstWaitWork_) std::exchange(firstWaitWork_, nullptr)();
    const KeyPress key = PeekKey();
    if (key.kind == KeyKind::NoKey) {
      if (InputLost(kCharacterPoll)) return 0;
      continue;
    }
    failedMilliseconds_ = 0;
    if (!RemoveKey()) continue;
    if (key.kind == KeyKind::CharacterKey && key.character != 0) return key.character;
  }
}

std::u16string ConsoleInput::ReadInputLine() {
  screen_.TemporarilyShowCursor();
  std::u16string line;
  for (;;) {
    const char16_t c = WaitForCharacter();
    if (c == 0) {
      line.clear();
      break;
    }
    if (c == kBackspace) {
      if (!line.empty()) {
        screen_.CursorBack();
        screen_.WriteCells(u" ");
        screen_.CursorBack();
        line.pop_back();
      }
    } else if (c == kEnter) {
      break;
    } else if (c >= 32 && line.size() < kMaxInputLine) {
      line.push_back(c);
      screen_.WriteCells(std::u16string_view(&line.back(), 1));
    }
  }
  screen_.EndLine();
  screen_.RestoreCursor();
  return line;
}

std::u16string ConsoleInput::WaitForKey() {
  for (;;) {
    const KeyPress key = PeekKey();
    if (key.kind != KeyKind::NoKey) {
      failedMilliseconds_ = 0;
      RemoveKey();
      if (key.kind == KeyKind::CharacterKey) return std::u16string(1, key.character);
      return std::u16string{u'\0', static_cast<char16_t>(key.scanCode)};
    }
    if (InputLost(kKeyPoll)) return {};
    host_.Sleep(kKeyPoll);
  }
}

Text FirstInputItem(std::u16string_view line) {
  return platform::WideToAnsi(FirstItem(line));
}

}  // namespace quorvane
