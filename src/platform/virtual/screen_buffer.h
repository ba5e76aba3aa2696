// One screen buffer of the console held in memory (memory_console.h), with the Windows
// console's rules for its cells, cursor and window:
//   - writes never scroll; a scroll moves a rectangle (clipped to the buffer and to the
//     optional clip rectangle) and fills the cells it leaves with the fill cell;
//   - fills start at a coordinate and run row after row, clipped at the buffer's end;
//   - the cursor cannot leave the buffer, and the window follows it;
//   - a window never exceeds its buffer, and a buffer cannot shrink below its window.
// The operations give whether the cells, cursor or window changed, for the console's count of
// changes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "terminal/console_types.h"

namespace quorvane::platform {

inline bool IsEmpty(const SmallRect& rect) {
  return rect.right < rect.left || rect.bottom < rect.top;
}

inline SmallRect Intersect(const SmallRect& a, const SmallRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

inline bool Contains(const SmallRect& rect, int x, int y) {
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

inline SmallRect WholeBuffer(Coord size) {
  return {0, 0, static_cast<std::int16_t>(size.x - 1), static_cast<std::int16_t>(size.y - 1)};
}

struct ScreenBuffer {
  Coord size;
  std::vector<CharCell> cells;  // row after row
  Coord cursor;
  CursorInfo cursorInfo;
  std::uint16_t attributes = 0x07;
  SmallRect window;

  // Blank cells in the attribute, the cursor at the top left, a window of windowSize there.
  static ScreenBuffer Make(Coord size, Coord windowSize, std::uint16_t attributes,
                           CursorInfo cursorInfo);

  const CharCell& At(int x, int y) const { return cells[static_cast<std::size_t>(y) * size.x + x]; }
  CharCell& At(int x, int y) { return cells[static_cast<std::size_t>(y) * size.x + x]; }

  // WriteConsoleOutputW: region comes back as what was written, with its right left of its
  // left when nothing was.
  bool Write(const CharCell* source, Coord sourceSize, Coord sourceOrigin, SmallRect& region);
  // ScrollConsoleScreenBufferW, for a source that is not empty.
  bool Scroll(const SmallRect& source, const SmallRect* clip, Coord destination, CharCell fill);
  // SetConsoleCursorPosition; false (and nothing moved) outside the buffer.
  bool MoveCursor(Coord position);
  // FillConsoleOutputCharacter and FillConsoleOutputAttribute: apply to length cells from
  // start; false when start lies outside the buffer.
  bool Fill(std::uint32_t length, Coord start, std::uint32_t& written,
            const std::function<void(CharCell&)>& apply);
  // SetConsoleScreenBufferSize, failing past maxCells cells as a console fails a buffer it
  // cannot allocate.
  bool Resize(Coord newSize, std::int64_t maxCells);
  // The window that SetConsoleWindowInfo asks for, in absolute coordinates.
  SmallRect WindowWanted(bool absolute, const SmallRect& asked) const;
};

}  // namespace quorvane::platform
