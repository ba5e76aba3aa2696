/*
 * Wraps each ConsoleHost call of MemoryConsole so that tests can watch it and make it fail. Each
 * override first appends a log line when logging_ is on. A call that checks Fails with its
 * HostCall then returns the failure value, and otherwise forwards to MemoryConsole with the same
 * arguments. Logging comes before the failure check, so a call made to fail still shows in the
 * log. The write, scroll, cursor-position, attribute, fill, title, lock, position and
 * active-buffer calls have no failure check and always reach MemoryConsole. Sleep also records
 * each duration and then runs an optional hook.
 */
#include "platform/virtual/test_console.h"

#include <string_view>

namespace quorvane::platform {

namespace {

// Coordinates print as "(x,y)" so that log lines compare as plain strings.
std::string Show(Coord c) {
  return "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
}

// Prints the inclusive corners, "(left,top)-(right,bottom)"; an empty rectangle shows with right
// left of left.
std::string Show(const SmallRect& r) {
  return Show(Coord{r.left, r.top}) + "-" + Show(Coord{r.right, r.bottom});
}

// Titles in the log as plain ASCII; anything else as '?'.
std::string Show(std::u16string_view text) {
  std::string shown = "\"";
  for (char16_t unit : text) {
    // Keeps printable ASCII, 0x20 to 0x7E; each other UTF-16 unit, including each half of a
    // surrogate pair, becomes one '?'.
    shown.push_back(unit >= 0x20 && unit < 0x7F ? static_cast<char>(unit) : '?');
  }
  return shown + "\"";
}

}  // namespace

// Buffers are logged by position, not handle value. The first buffer is "1" and the next one
// created is "2", while a handle naming no buffer, the input handle included, is "?".
std::string TestConsole::Name(ConsoleHandle buffer) const {
  if (Buffer(buffer) == nullptr) return "?";
  return std::to_string(buffer - FirstBuffer() + 1);
}

bool TestConsole::GetScreenBufferInfo(ConsoleHandle buffer, ScreenBufferInfo& info) {
  if (logging_) Log("GetScreenBufferInfo " + Name(buffer));
  if (Fails(HostCall::GetScreenBufferInfo)) return false;
  return MemoryConsole::GetScreenBufferInfo(buffer, info);
}

bool TestConsole::WriteOutput(ConsoleHandle buffer, const CharCell* cells, Coord cellsSize,
                              Coord cellsOrigin, SmallRect& region) {
  // The region is logged before the call rewrites it, so the log shows what was asked, not the
  // clipped rectangle that comes back.
  if (logging_) Log("WriteOutput " + Name(buffer) + " " + Show(region));
  return MemoryConsole::WriteOutput(buffer, cells, cellsSize, cellsOrigin, region);
}

bool TestConsole::ScrollScreenBuffer(ConsoleHandle buffer, const SmallRect& source,
                                     const SmallRect* clip, Coord destination, CharCell fill) {
  if (logging_) {
    // The fill's character and attributes are logged as numbers.
    Log("ScrollScreenBuffer " + Name(buffer) + " " + Show(source) + " clip " +
        (clip != nullptr ? Show(*clip) : std::string("none")) + " to " + Show(destination) +
        " fill " + std::to_string(fill.character) + "/" + std::to_string(fill.attributes));
  }
  return MemoryConsole::ScrollScreenBuffer(buffer, source, clip, destination, fill);
}

bool TestConsole::SetCursorPosition(ConsoleHandle buffer, Coord position) {
  if (logging_) Log("SetCursorPosition " + Name(buffer) + " " + Show(position));
  return MemoryConsole::SetCursorPosition(buffer, position);
}

bool TestConsole::SetTextAttribute(ConsoleHandle buffer, std::uint16_t attributes) {
  if (logging_) Log("SetTextAttribute " + Name(buffer) + " " + std::to_string(attributes));
  return MemoryConsole::SetTextAttribute(buffer, attributes);
}

bool TestConsole::FillOutputCharacter(ConsoleHandle buffer, char character, std::uint32_t length,
                                      Coord start, std::uint32_t& written) {
  if (logging_) {
    // The cast to unsigned char makes a byte such as 0x80 log as 128 instead of a negative number.
    Log("FillOutputCharacter " + Name(buffer) + " " +
        std::to_string(static_cast<unsigned char>(character)) + " " + std::to_string(length) + " " +
        Show(start));
  }
  return MemoryConsole::FillOutputCharacter(buffer, character, length, start, written);
}

bool TestConsole::FillOutputAttribute(ConsoleHandle buffer, std::uint16_t attributes,
                                      std::uint32_t length, Coord start, std::uint32_t& written) {
  if (logging_) {
    Log("FillOutputAttribute " + Name(buffer) + " " + std::to_string(attributes) + " " +
        std::to_string(length) + " " + Show(start));
  }
  return MemoryConsole::FillOutputAttribute(buffer, attributes, length, start, written);
}

bool TestConsole::GetCursorInfo(ConsoleHandle buffer, CursorInfo& info) {
  if (logging_) Log("GetCursorInfo " + Name(buffer));
  if (Fails(HostCall::GetCursorInfo)) return false;
  return MemoryConsole::GetCursorInfo(buffer, info);
}

bool TestConsole::SetCursorInfo(ConsoleHandle buffer, const CursorInfo& info) {
  if (logging_) {
    Log("SetCursorInfo " + Name(buffer) + " " + std::to_string(info.size) +
        (info.visible ? " shown" : " hidden"));
  }
  return MemoryConsole::SetCursorInfo(buffer, info);
}

bool TestConsole::SetScreenBufferSize(ConsoleHandle buffer, Coord size) {
  if (logging_) Log("SetScreenBufferSize " + Name(buffer) + " " + Show(size));
  if (Fails(HostCall::SetScreenBufferSize)) return false;
  return MemoryConsole::SetScreenBufferSize(buffer, size);
}

bool TestConsole::SetWindowInfo(ConsoleHandle buffer, bool absolute, const SmallRect& window) {
  if (logging_) {
    Log("SetWindowInfo " + Name(buffer) + (absolute ? " absolute " : " relative ") + Show(window));
  }
  if (Fails(HostCall::SetWindowInfo)) return false;
  return MemoryConsole::SetWindowInfo(buffer, absolute, window);
}

ConsoleHandle TestConsole::CreateScreenBuffer() {
  if (logging_) Log("CreateScreenBuffer");
  // The injected failure returns kInvalidHandle without creating a buffer, so BufferCount stays as
  // it was.
  if (Fails(HostCall::CreateScreenBuffer)) return kInvalidHandle;
  return MemoryConsole::CreateScreenBuffer();
}

bool TestConsole::SetActiveScreenBuffer(ConsoleHandle buffer) {
  if (logging_) Log("SetActiveScreenBuffer " + Name(buffer));
  return MemoryConsole::SetActiveScreenBuffer(buffer);
}

bool TestConsole::SetTitle(std::u16string_view title) {
  if (logging_) Log("SetTitle " + Show(title));
  return MemoryConsole::SetTitle(title);
}

std::uint32_t TestConsole::GetTitle(char16_t* buffer, std::uint32_t capacity) {
  if (logging_) Log("GetTitle " + std::to_string(capacity));
  return MemoryConsole::GetTitle(buffer, capacity);
}

WindowHandle TestConsole::FindWindowByTitle(std::u16string_view title) {
  if (logging_) Log("FindWindowByTitle " + Show(title));
  if (Fails(HostCall::FindWindowByTitle)) return kNoWindow;
  return MemoryConsole::FindWindowByTitle(title);
}

WindowHandle TestConsole::GetConsoleWindow() {
  if (logging_) Log("GetConsoleWindow");
  if (Fails(HostCall::GetConsoleWindow)) return kNoWindow;
  return MemoryConsole::GetConsoleWindow();
}

bool TestConsole::GetWindowRect(WindowHandle window, PixelRect& rect) {
  if (logging_) Log("GetWindowRect");
  if (Fails(HostCall::GetWindowRect)) return false;
  return MemoryConsole::GetWindowRect(window, rect);
}

bool TestConsole::LockWindowUpdate(WindowHandle window) {
  // Only whether a window was given is logged, never the handle value.
  if (logging_) Log(window == kNoWindow ? "LockWindowUpdate none" : "LockWindowUpdate window");
  return MemoryConsole::LockWindowUpdate(window);
}

bool TestConsole::SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y,
                               std::int32_t width, std::int32_t height) {
  if (logging_) {
    Log("SetWindowPos " + std::to_string(x) + " " + std::to_string(y) + " " +
        std::to_string(width) + " " + std::to_string(height));
  }
  return MemoryConsole::SetWindowPos(window, x, y, width, height);
}

bool TestConsole::PeekInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) {
  // Cleared before the failure check, so even an injected failure leaves count at 0. Unlike
  // ReadInput, a peek writes no log line, so repeated peeks add nothing to the log.
  count = 0;
  if (Fails(HostCall::PeekInput)) return false;
  return MemoryConsole::PeekInput(input, record, count);
}

bool TestConsole::ReadInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) {
  if (logging_) Log("ReadInput");
  count = 0;
  if (Fails(HostCall::ReadInput)) return false;
  return MemoryConsole::ReadInput(input, record, count);
}

void TestConsole::Sleep(std::uint32_t milliseconds) {
  if (logging_) Log("Sleep " + std::to_string(milliseconds));
  // Each duration is kept in call order, whether or not logging is on.
  sleeps_.push_back(milliseconds);
  MemoryConsole::Sleep(milliseconds);
  // The hook runs after the base Sleep, so it sees the virtual clock already advanced by this
  // sleep.
  if (sleepHook_) sleepHook_(milliseconds);
}

}  // namespace quorvane::platform
