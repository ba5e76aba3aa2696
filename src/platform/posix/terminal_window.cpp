#include "platform/posix/terminal_window.h"

#include <algorithm>
#include <utility>

namespace quorvane::platform {

Coord LargestWindowSize(Coord terminal) {
  return {std::max<std::int16_t>(terminal.x, 240), std::max<std::int16_t>(terminal.y, 100)};
}

SmallRect FitWindow(const ScreenBuffer& buffer, SmallRect wanted, Coord terminal) {
  const auto fit = [](int start, int wantedLength, int terminalLength, int bufferLength,
                      int cursor) {
    const int length = std::clamp(std::min(wantedLength, terminalLength), 1, bufferLength);
    start = std::clamp(start, 0, bufferLength - length);
    if (cursor < start) start = cursor;
    if (cursor >= start + length) start = cursor - length + 1;
    return std::pair{static_cast<std::int16_t>(start),
                     static_cast<std::int16_t>(start + length - 1)};
  };
  const auto [left, right] =
      fit(wanted.left, wanted.right - wanted.left + 1, terminal.x, buffer.size.x, buffer.cursor.x);
  const auto [top, bottom] =
      fit(wanted.top, wanted.bottom - wanted.top + 1, terminal.y, buffer.size.y, buffer.cursor.y);
  return {left, top, right, bottom};
}

bool IsRefusedWindow(const ScreenBuffer& buffer, const SmallRect& wanted) {
  return wanted.right < wanted.left || wanted.bottom < wanted.top || wanted.left < 0 ||
         wanted.top < 0 || wanted.right >= buffer.size.x || wanted.bottom >= buffer.size.y;
}

bool ScrollsWholeBufferUp(Coord size, const SmallRect& source, const SmallRect* clip,
                          Coord destination) {
  const SmallRect whole = WholeBuffer(size);
  const int rows = source.top;
  return rows > 0 && rows < size.y && destination.x == source.left && destination.y == 0 &&
         source.left <= 0 && source.right >= whole.right && source.bottom >= whole.bottom &&
         (clip == nullptr || (clip->left <= 0 && clip->top <= 0 && clip->right >= whole.right &&
                              clip->bottom >= whole.bottom));
}

SmallRect FilledRows(Coord size, Coord start, std::uint32_t count) {
  const auto lastRow = static_cast<std::int16_t>(
      std::min<std::int64_t>(size.y - 1, start.y + (start.x + std::int64_t{count} - 1) / size.x));
  return {0, start.y, static_cast<std::int16_t>(size.x - 1), lastRow};
}

}  // namespace quorvane::platform
