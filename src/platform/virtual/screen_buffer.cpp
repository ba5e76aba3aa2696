#include "platform/virtual/screen_buffer.h"

namespace quorvane::platform {

ScreenBuffer ScreenBuffer::Make(Coord size, Coord windowSize, std::uint16_t attributes,
                                CursorInfo cursorInfo) {
  ScreenBuffer buffer;
  buffer.size = size;
  buffer.attributes = attributes;
  buffer.cells.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y),
                      CharCell{u' ', attributes});
  buffer.cursorInfo = cursorInfo;
  buffer.window = {0, 0, static_cast<std::int16_t>(windowSize.x - 1),
                   static_cast<std::int16_t>(windowSize.y - 1)};
  return buffer;
}

bool ScreenBuffer::Write(const CharCell* source, Coord sourceSize, Coord sourceOrigin,
                         SmallRect& region) {
  // The source is the part of the cell array from sourceOrigin that is as large as the region;
  // the target is that region clipped to the buffer. What is left of both is written.
  SmallRect target = region;
  const int sourceWidth = sourceSize.x - sourceOrigin.x;
  const int sourceHeight = sourceSize.y - sourceOrigin.y;
  if (sourceOrigin.x < 0 || sourceOrigin.y < 0 || sourceWidth <= 0 || sourceHeight <= 0) {
    target = {region.left, region.top, static_cast<std::int16_t>(region.left - 1),
              static_cast<std::int16_t>(region.top - 1)};
  } else {
    target.right =
        static_cast<std::int16_t>(std::min<int>(target.right, region.left + sourceWidth - 1));
    target.bottom =
        static_cast<std::int16_t>(std::min<int>(target.bottom, region.top + sourceHeight - 1));
    target = Intersect(target, WholeBuffer(size));
  }
  if (IsEmpty(target)) {
    // Nothing written: Windows reports that with a rectangle whose right is left of its left.
    region.right = static_cast<std::int16_t>(region.left - 1);
    region.bottom = static_cast<std::int16_t>(region.top - 1);
    return false;
  }
  for (int y = target.top; y <= target.bottom; ++y) {
    for (int x = target.left; x <= target.right; ++x) {
      const std::size_t from =
          static_cast<std::size_t>(sourceOrigin.y + y - region.top) * sourceSize.x +
          static_cast<std::size_t>(sourceOrigin.x + x - region.left);
      At(x, y) = source[from];
    }
  }
  region = target;
  return true;
}

bool ScreenBuffer::Scroll(const SmallRect& source, const SmallRect* clip, Coord destination,
                          CharCell fill) {
  const SmallRect whole = WholeBuffer(size);
  const SmallRect from = Intersect(source, whole);
  const SmallRect clipRect = clip != nullptr ? Intersect(*clip, whole) : whole;
  if (IsEmpty(from) || IsEmpty(clipRect)) return false;
  // Cells keep their offset from the source's corner, even when the source was clipped.
  const int dx = destination.x - source.left;
  const int dy = destination.y - source.top;

  std::vector<CharCell> moved;
  moved.reserve(static_cast<std::size_t>(from.right - from.left + 1) *
                static_cast<std::size_t>(from.bottom - from.top + 1));
  for (int y = from.top; y <= from.bottom; ++y) {
    for (int x = from.left; x <= from.right; ++x)
      moved.push_back(At(x, y));
  }
  // The source is emptied first and the moved cells land after, so only the part of the
  // source that the destination does not cover keeps the fill.
  for (int y = from.top; y <= from.bottom; ++y) {
    for (int x = from.left; x <= from.right; ++x) {
      if (Contains(clipRect, x, y)) At(x, y) = fill;
    }
  }
  std::size_t i = 0;
  for (int y = from.top; y <= from.bottom; ++y) {
    for (int x = from.left; x <= from.right; ++x, ++i) {
      if (Contains(clipRect, x + dx, y + dy)) At(x + dx, y + dy) = moved[i];
    }
  }
  return true;
}

bool ScreenBuffer::MoveCursor(Coord position) {
  if (!Contains(WholeBuffer(size), position.x, position.y)) return false;
  cursor = position;
  // The window follows the cursor, moving as little as it must.
  SmallRect& w = window;
  int shiftX = 0;
  int shiftY = 0;
  if (position.x < w.left) shiftX = position.x - w.left;
  if (position.x > w.right) shiftX = position.x - w.right;
  if (position.y < w.top) shiftY = position.y - w.top;
  if (position.y > w.bottom) shiftY = position.y - w.bottom;
  w.left = static_cast<std::int16_t>(w.left + shiftX);
  w.right = static_cast<std::int16_t>(w.right + shiftX);
  w.top = static_cast<std::int16_t>(w.top + shiftY);
  w.bottom = static_cast<std::int16_t>(w.bottom + shiftY);
  return true;
}

bool ScreenBuffer::Fill(std::uint32_t length, Coord start, std::uint32_t& written,
                        const std::function<void(CharCell&)>& apply) {
  written = 0;
  if (!Contains(WholeBuffer(size), start.x, start.y)) return false;
  const std::size_t first = static_cast<std::size_t>(start.y) * size.x + start.x;
  const std::size_t count = std::min<std::size_t>(length, cells.size() - first);
  for (std::size_t i = first; i < first + count; ++i)
    apply(cells[i]);
  written = static_cast<std::uint32_t>(count);
  return true;
}

bool ScreenBuffer::Resize(Coord newSize, std::int64_t maxCells) {
  const int windowWidth = window.right - window.left + 1;
  const int windowHeight = window.bottom - window.top + 1;
  if (newSize.x < windowWidth || newSize.y < windowHeight) return false;
  if (static_cast<std::int64_t>(newSize.x) * newSize.y > maxCells) return false;

  // What fits of the old content stays at the top left; new cells are blank in the buffer's
  // attribute.
  std::vector<CharCell> resized(
      static_cast<std::size_t>(newSize.x) * static_cast<std::size_t>(newSize.y),
      CharCell{u' ', attributes});
  for (int y = 0; y < std::min(newSize.y, size.y); ++y) {
    for (int x = 0; x < std::min(newSize.x, size.x); ++x) {
      resized[static_cast<std::size_t>(y) * newSize.x + x] = At(x, y);
    }
  }
  cells = std::move(resized);
  size = newSize;
  cursor.x = std::min<std::int16_t>(cursor.x, static_cast<std::int16_t>(size.x - 1));
  cursor.y = std::min<std::int16_t>(cursor.y, static_cast<std::int16_t>(size.y - 1));
  // The window keeps its size and slides back inside the buffer where it stuck out.
  SmallRect& w = window;
  const int overX = std::max(0, w.right - (size.x - 1));
  const int overY = std::max(0, w.bottom - (size.y - 1));
  w.left = static_cast<std::int16_t>(w.left - overX);
  w.right = static_cast<std::int16_t>(w.right - overX);
  w.top = static_cast<std::int16_t>(w.top - overY);
  w.bottom = static_cast<std::int16_t>(w.bottom - overY);
  return true;
}

SmallRect ScreenBuffer::WindowWanted(bool absolute, const SmallRect& asked) const {
  if (absolute) return asked;
  return {static_cast<std::int16_t>(window.left + asked.left),
          static_cast<std::int16_t>(window.top + asked.top),
          static_cast<std::int16_t>(window.right + asked.right),
          static_cast<std::int16_t>(window.bottom + asked.bottom)};
}

}  // namespace quorvane::platform
