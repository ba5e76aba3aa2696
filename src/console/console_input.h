// The keyboard: raw key records from the console's input queue, a small line editor that
// echoes through the screen, the rule that picks the entry out of the typed line, and the wait
// for any key. The console does no echoing or editing of its own (its input mode is raw);
// the queue is polled with short sleeps, never waited on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/console_screen.h"
#include "platform/console_host.h"
#include "text/first_item.h"
#include "text/text.h"

namespace quorvane {

enum class KeyKind { NoKey, CharacterKey, ExtendedKey };

struct KeyPress {
  KeyKind kind = KeyKind::NoKey;
  char16_t character = 0;     // 0 for an ExtendedKey
  std::uint8_t scanCode = 0;  // for an ExtendedKey
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

class ConsoleInput {
 public:
  // Echo and cursor go through the screen, in its current colours.
  ConsoleInput(platform::ConsoleHost& host, ConsoleScreen& screen) : host_(host), screen_(screen) {}

  void StartConsoleInput(platform::ConsoleHandle inputHandle) { inputHandle_ = inputHandle; }

  // Work done once, after the first sleep of the next wait for a character: by then the screen
  // shows what was written before the wait, and the operator has only begun to type. It makes
  // no console call of its own.
  void RunAtFirstWait(std::function<void()> work) { firstWaitWork_ = std::move(work); }

  // The typed line without its Enter. Backspace (or Ctrl+H) erases, Enter (or Ctrl+M) ends,
  // other control characters and keys without a character are ignored. Keys typed ahead are
  // taken in order. When the console input cannot be read for a second on end, the line is
  // ended as empty, which the program takes as the end of the dialogue.
  std::u16string ReadInputLine();

  // The pressed key: one code unit for a character (0 for Esc), or 0 and the scan code for
  // any other key. Empty when the console input cannot be read for a second on end.
  std::u16string WaitForKey();

  // The head of the queue, classified and left there; records that are not key presses, and
  // presses of Shift, Ctrl, Alt and the lock keys alone, are removed on the way.
  KeyPress PeekKey();

  // The next typed character; 0 once the input has been unreadable for a second on end.
  char16_t WaitForCharacter();

 private:
  // Removes the head record; false when nothing was removed.
  bool RemoveKey();
  // Counts failing looks at the queue, in milliseconds slept; true once they reach the limit.
  bool InputLost(std::uint32_t sleptMilliseconds);

  platform::ConsoleHost& host_;
  ConsoleScreen& screen_;
  platform::ConsoleHandle inputHandle_ = platform::kInvalidHandle;
  bool peekFailed_ = false;
  std::uint32_t failedMilliseconds_ = 0;
  std::function<void()> firstWaitWork_;
};

// The entry in a typed line (FirstItem) as ANSI text, a character the code page lacks becoming
// its default character.
Text FirstInputItem(std::u16string_view line);

}  // namespace quorvane
