// Plain data that the console host speaks in: the same shapes as the Windows console's own
// records, so that the win32 backend passes them straight through and the other backends keep
// the same semantics.
#pragma once

#include <cstdint>

namespace quorvane::platform {

// Column and row, counted from 0 at the top-left cell.
struct Coord {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(const Coord&, const Coord&) = default;
};

// Inclusive rectangle of cells.
struct SmallRect {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  friend bool operator==(const SmallRect&, const SmallRect&) = default;
};

// A rectangle in desktop pixels (a window's outer rectangle); right and bottom exclusive.
struct PixelRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// One screen cell: a UTF-16 code unit and its attribute (background * 16 + foreground; colour
// bits 1 blue, 2 green, 4 red, 8 bright).
struct CharCell {
  char16_t character = u' ';
  std::uint16_t attributes = 0;
  friend bool operator==(const CharCell&, const CharCell&) = default;
};

struct ScreenBufferInfo {
  Coord size;  // buffer width and height
  Coord cursorPosition;
  std::uint16_t attributes = 0;
  SmallRect window;  // the visible part of the buffer
  Coord maximumWindowSize;
};

struct CursorInfo {
  std::uint32_t size = 25;  // percent of the cell height, 1..100
  bool visible = true;
  friend bool operator==(const CursorInfo&, const CursorInfo&) = default;
};

// Control key state flags of a key record, as the Windows console reports them.
inline constexpr std::uint32_t kRightAltPressed = 0x0001;
inline constexpr std::uint32_t kLeftAltPressed = 0x0002;
inline constexpr std::uint32_t kRightCtrlPressed = 0x0004;
inline constexpr std::uint32_t kLeftCtrlPressed = 0x0008;
inline constexpr std::uint32_t kShiftPressed = 0x0010;
inline constexpr std::uint32_t kEnhancedKey = 0x0100;

enum class InputEventType : std::uint16_t {
  Key = 0x0001,
  Mouse = 0x0002,
  BufferSize = 0x0004,
  Menu = 0x0008,
  Focus = 0x0010,
};

// One record of the console input queue. Only key records carry the key fields.
struct InputRecord {
  InputEventType eventType = InputEventType::Key;
  bool keyDown = false;
  std::uint16_t repeatCount = 1;
  std::uint16_t virtualKeyCode = 0;
  std::uint16_t virtualScanCode = 0;
  char16_t character = 0;  // 0 when the key gives none
  std::uint32_t controlKeyState = 0;
  friend bool operator==(const InputRecord&, const InputRecord&) = default;
};

// Opaque handles. On Windows they are the system's HANDLE and HWND values; elsewhere small
// numbers of the backend's own. kInvalidHandle is INVALID_HANDLE_VALUE's counterpart, and a
// window handle of 0 means none.
using ConsoleHandle = std::uintptr_t;
using WindowHandle = std::uintptr_t;
inline constexpr ConsoleHandle kInvalidHandle = ~static_cast<ConsoleHandle>(0);
inline constexpr WindowHandle kNoWindow = 0;

}  // namespace quorvane::platform
