// The terminal as the console's window, in cells: how large a window the program may ask for,
// which part of a buffer the terminal shows, and which rows a console call changed, for the
// renderer. Geometry only.
#pragma once

#include <cstdint>

#include "platform/virtual/screen_buffer.h"

namespace quorvane::platform {

// The console window may be as large as the program asks: the host cuts it to the terminal.
Coord LargestWindowSize(Coord terminal);

// The part of a buffer that the terminal shows: wanted as far as the terminal's size allows,
// moved as little as it must to show the cursor, as a console window smaller than its buffer
// follows the cursor.
SmallRect FitWindow(const ScreenBuffer& buffer, SmallRect wanted, Coord terminal);

// A window rectangle that SetConsoleWindowInfo refuses anywhere: empty, or not inside the buffer.
bool IsRefusedWindow(const ScreenBuffer& buffer, const SmallRect& wanted);

// Whether ScrollConsoleScreenBuffer moved every row of a buffer of size up by source.top rows,
// as the terminal can scroll.
bool ScrollsWholeBufferUp(Coord size, const SmallRect& source, const SmallRect* clip,
                          Coord destination);

// The whole rows that a fill of count cells from start reaches, row after row.
SmallRect FilledRows(Coord size, Coord start, std::uint32_t count);

}  // namespace quorvane::platform
