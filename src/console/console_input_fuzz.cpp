// Feeds arbitrary key records to the line editor on a small screen, so that echo, wrapping,
// scrolling and Backspace across row starts meet every order of keys, then takes the entry
// out of the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/console_input.h"
#include "platform/virtual/test_console.h"

using quorvane::kMaxInputLine;
using quorvane::platform::Coord;
using quorvane::platform::InputEventType;
using quorvane::platform::InputRecord;
using quorvane::platform::TestConsole;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TestConsole::Setup setup;
  setup.bufferSize = {7, 3};
  setup.windowSize = {7, 3};
  TestConsole console(setup);
  quorvane::ConsoleScreen screen(console);
  quorvane::ConsoleInput input(console, screen);
  screen.StartConsoleScreen(console.FirstBuffer(), console.FirstBuffer());
  input.StartConsoleInput(console.InputHandle());

  // Five bytes a record: kind and key-down, scan code, character (two bytes), Alt state. One
  // record and an H hold that key down: the record comes once more than a line can take, so
  // that the limit on the line is reached.
  const bool held = size == 6 && data[5] == 'H';
  const std::size_t times = held ? kMaxInputLine + 1 : 1;
  for (std::size_t i = 0; i + 5 <= size; i += 5) {
    InputRecord record;
    record.eventType = (data[i] & 0x80) != 0 ? InputEventType::Mouse : InputEventType::Key;
    record.keyDown = (data[i] & 1) != 0;
    record.virtualScanCode = data[i + 1];
    record.character = static_cast<char16_t>(data[i + 2] | (data[i + 3] << 8));
    record.controlKeyState = data[i + 4] & 0x03u;
    for (std::size_t n = 0; n < times; ++n)
      console.PushInput(record);
  }
  console.PushKey(0x1C, 13);

  const std::u16string line = input.ReadInputLine();
  if (line.size() > kMaxInputLine) std::abort();
  for (char16_t unit : line) {
    if (unit < 32) std::abort();
  }
  const Coord cursor = console.CursorPosition(console.FirstBuffer());
  if (cursor.x != 0 || cursor.y < 1 || cursor.y > 2) std::abort();
  (void)quorvane::FirstInputItem(line);
  // A held key costs as much as a hundred other inputs: it is checked, but not kept in the
  // corpus to be mutated further.
  return held ? -1 : 0;
}
