#include "platform/win32/console_host.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/input_wait.h"

namespace quorvane::platform {

namespace {

HANDLE ToHandle(ConsoleHandle handle) {
  return reinterpret_cast<HANDLE>(handle);
}
HWND ToWindow(WindowHandle window) {
  return reinterpret_cast<HWND>(window);
}

COORD ToCoord(Coord c) {
  return {c.x, c.y};
}
Coord FromCoord(COORD c) {
  return {c.X, c.Y};
}

SMALL_RECT ToRect(const SmallRect& r) {
  return {r.left, r.top, r.right, r.bottom};
}
SmallRect FromRect(const SMALL_RECT& r) {
  return {r.Left, r.Top, r.Right, r.Bottom};
}

CHAR_INFO ToCharInfo(CharCell cell) {
  CHAR_INFO info{};
  info.Char.UnicodeChar = static_cast<WCHAR>(cell.character);
  info.Attributes = cell.attributes;
  return info;
}

// The system's calls want a terminated wide string.
std::wstring ToWide(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

InputEventType FromEventType(WORD type) {
  switch (type) {
    case KEY_EVENT:
      return InputEventType::Key;
    case MOUSE_EVENT:
      return InputEventType::Mouse;
    case WINDOW_BUFFER_SIZE_EVENT:
      return InputEventType::BufferSize;
    case MENU_EVENT:
      return InputEventType::Menu;
    default:
      return InputEventType::Focus;
  }
}

InputRecord FromInputRecord(const INPUT_RECORD& raw) {
  InputRecord record;
  record.eventType = FromEventType(raw.EventType);
  if (raw.EventType == KEY_EVENT) {
    const KEY_EVENT_RECORD& key = raw.Event.KeyEvent;
    record.keyDown = key.bKeyDown != FALSE;
    record.repeatCount = key.wRepeatCount;
    record.virtualKeyCode = key.wVirtualKeyCode;
    record.virtualScanCode = key.wVirtualScanCode;
    record.character = static_cast<char16_t>(key.uChar.UnicodeChar);
    record.controlKeyState = key.dwControlKeyState;
  }
  return record;
}

}  // namespace

bool Win32ConsoleHost::GetScreenBufferInfo(ConsoleHandle buffer, ScreenBufferInfo& info) {
  CONSOLE_SCREEN_BUFFER_INFO raw{};
  if (!GetConsoleScreenBufferInfo(ToHandle(buffer), &raw)) return false;
  info.size = FromCoord(raw.dwSize);
  info.cursorPosition = FromCoord(raw.dwCursorPosition);
  info.attributes = raw.wAttributes;
  info.window = FromRect(raw.srWindow);
  info.maximumWindowSize = FromCoord(raw.dwMaximumWindowSize);
  return true;
}

bool Win32ConsoleHost::WriteOutput(ConsoleHandle buffer, const CharCell* cells, Coord cellsSize,
                                   Coord cellsOrigin, SmallRect& region) {
  if (cells == nullptr || cellsSize.x <= 0 || cellsSize.y <= 0) return false;
  std::vector<CHAR_INFO> raw(static_cast<std::size_t>(cellsSize.x) *
                             static_cast<std::size_t>(cellsSize.y));
  for (std::size_t i = 0; i < raw.size(); ++i)
    raw[i] = ToCharInfo(cells[i]);
  SMALL_RECT target = ToRect(region);
  const BOOL ok = WriteConsoleOutputW(ToHandle(buffer), raw.data(), ToCoord(cellsSize),
                                      ToCoord(cellsOrigin), &target);
  region = FromRect(target);
  return ok != FALSE;
}

bool Win32ConsoleHost::ScrollScreenBuffer(ConsoleHandle buffer, const SmallRect& source,
                                          const SmallRect* clip, Coord destination, CharCell fill) {
  const SMALL_RECT rawSource = ToRect(source);
  SMALL_RECT rawClip{};
  if (clip != nullptr) rawClip = ToRect(*clip);
  const CHAR_INFO rawFill = ToCharInfo(fill);
  return ScrollConsoleScreenBufferW(ToHandle(buffer), &rawSource,
                                    clip != nullptr ? &rawClip : nullptr, ToCoord(destination),
                                    &rawFill) != FALSE;
}

bool Win32ConsoleHost::SetCursorPosition(ConsoleHandle buffer, Coord position) {
  return SetConsoleCursorPosition(ToHandle(buffer), ToCoord(position)) != FALSE;
}

bool Win32ConsoleHost::SetTextAttribute(ConsoleHandle buffer, std::uint16_t attributes) {
  return SetConsoleTextAttribute(ToHandle(buffer), attributes) != FALSE;
}

bool Win32ConsoleHost::FillOutputCharacter(ConsoleHandle buffer, char character,
                                           std::uint32_t length, Coord start,
                                           std::uint32_t& written) {
  DWORD count = 0;
  const BOOL ok =
      FillConsoleOutputCharacterA(ToHandle(buffer), character, length, ToCoord(start), &count);
  written = count;
  return ok != FALSE;
}

bool Win32ConsoleHost::FillOutputAttribute(ConsoleHandle buffer, std::uint16_t attributes,
                                           std::uint32_t length, Coord start,
                                           std::uint32_t& written) {
  DWORD count = 0;
  const BOOL ok =
      FillConsoleOutputAttribute(ToHandle(buffer), attributes, length, ToCoord(start), &count);
  written = count;
  return ok != FALSE;
}

bool Win32ConsoleHost::GetCursorInfo(ConsoleHandle buffer, CursorInfo& info) {
  CONSOLE_CURSOR_INFO raw{};
  if (!GetConsoleCursorInfo(ToHandle(buffer), &raw)) return false;
  info.size = raw.dwSize;
  info.visible = raw.bVisible != FALSE;
  return true;
}

bool Win32ConsoleHost::SetCursorInfo(ConsoleHandle buffer, const CursorInfo& info) {
  const CONSOLE_CURSOR_INFO raw{info.size, info.visible ? TRUE : FALSE};
  return SetConsoleCursorInfo(ToHandle(buffer), &raw) != FALSE;
}

bool Win32ConsoleHost::SetScreenBufferSize(ConsoleHandle buffer, Coord size) {
  return SetConsoleScreenBufferSize(ToHandle(buffer), ToCoord(size)) != FALSE;
}

bool Win32ConsoleHost::SetWindowInfo(ConsoleHandle buffer, bool absolute, const SmallRect& window) {
  const SMALL_RECT raw = ToRect(window);
  return SetConsoleWindowInfo(ToHandle(buffer), absolute ? TRUE : FALSE, &raw) != FALSE;
}

ConsoleHandle Win32ConsoleHost::CreateScreenBuffer() {
  const HANDLE created =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (created == INVALID_HANDLE_VALUE) return kInvalidHandle;
  return reinterpret_cast<ConsoleHandle>(created);
}

bool Win32ConsoleHost::SetActiveScreenBuffer(ConsoleHandle buffer) {
  return SetConsoleActiveScreenBuffer(ToHandle(buffer)) != FALSE;
}

bool Win32ConsoleHost::SetTitle(std::u16string_view title) {
  return SetConsoleTitleW(ToWide(title).c_str()) != FALSE;
}

std::uint32_t Win32ConsoleHost::GetTitle(char16_t* buffer, std::uint32_t capacity) {
  return GetConsoleTitleW(reinterpret_cast<wchar_t*>(buffer), capacity);
}

WindowHandle Win32ConsoleHost::FindWindowByTitle(std::u16string_view title) {
  return reinterpret_cast<WindowHandle>(FindWindowW(nullptr, ToWide(title).c_str()));
}

WindowHandle Win32ConsoleHost::GetConsoleWindow() {
  return reinterpret_cast<WindowHandle>(::GetConsoleWindow());
}

bool Win32ConsoleHost::GetWindowRect(WindowHandle window, PixelRect& rect) {
  RECT raw{};
  if (!::GetWindowRect(ToWindow(window), &raw)) return false;
  rect = {raw.left, raw.top, raw.right, raw.bottom};
  return true;
}

bool Win32ConsoleHost::LockWindowUpdate(WindowHandle window) {
  return ::LockWindowUpdate(ToWindow(window)) != FALSE;
}

bool Win32ConsoleHost::SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y,
                                    std::int32_t width, std::int32_t height) {
  return ::SetWindowPos(ToWindow(window), nullptr, x, y, width, height, SWP_NOZORDER) != FALSE;
}

bool Win32ConsoleHost::PeekInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) {
  keyboard_ = input;
  INPUT_RECORD raw{};
  DWORD read = 0;
  const BOOL ok = PeekConsoleInputW(ToHandle(input), &raw, 1, &read);
  count = ok ? read : 0;
  if (count == 1) record = FromInputRecord(raw);
  if (ok && count == 0) inputWait_.NoteQueueEmpty();
  return ok != FALSE;
}

bool Win32ConsoleHost::ReadInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) {
  keyboard_ = input;
  INPUT_RECORD raw{};
  DWORD read = 0;
  const BOOL ok = ReadConsoleInputW(ToHandle(input), &raw, 1, &read);
  count = ok ? read : 0;
  if (count == 1) record = FromInputRecord(raw);
  if (count == 1 && raw.EventType == KEY_EVENT) inputWait_.NoteKeyTaken();
  return ok != FALSE;
}

void Win32ConsoleHost::Sleep(std::uint32_t milliseconds) {
  if (keyboard_ == kInvalidHandle) {
    ::Sleep(milliseconds);
    return;
  }
  const HANDLE input = ToHandle(keyboard_);
  const InputWaitCalls calls{
      [input](std::uint32_t wait) {
        switch (WaitForSingleObject(input, wait)) {
          case WAIT_OBJECT_0:
            return HandleWait::Signalled;
          case WAIT_TIMEOUT:
            return HandleWait::TimedOut;
          default:
            return HandleWait::Failed;
        }
      },
      [](std::uint32_t wait) { ::Sleep(wait); },
  };
  inputWait_.Wait(calls, milliseconds);
}

}  // namespace quorvane::platform
