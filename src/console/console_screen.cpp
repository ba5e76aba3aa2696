#include "console/console_screen.h"

#include <algorithm>
#include <string>

#include "platform/codepage.h"
#include "text/text.h"

namespace quorvane {

using platform::CharCell;
using platform::ConsoleHandle;
using platform::Coord;
using platform::CursorInfo;
using platform::ScreenBufferInfo;
using platform::SmallRect;

namespace {

// A row segment is written in one call of at most this many cells.
constexpr std::int32_t kMaxSegment = 255;
constexpr std::uint32_t kMinCursorSize = 10;
constexpr std::uint32_t kMaxCursorSize = 99;
constexpr std::uint32_t kTitleCapacity = 256;
// Marks the title for the moment the window is looked up by it, so that another window that
// happens to carry the same caption is not taken for the console.
constexpr std::u16string_view kTitleMark = u"       ";
constexpr std::uint32_t kWindowSearchWait = 200;
constexpr std::int32_t kLargestSize = 65535;

bool IsColour(std::int32_t colour) {
  return colour >= 0 && colour <= 15;
}

std::int16_t Short(std::int32_t value) {
  return static_cast<std::int16_t>(value);
}

}  // namespace

ConsoleHandle ConsoleScreen::PageHandle(std::int32_t page) const {
  return state_.pages[static_cast<std::size_t>(page - 1)].value_or(platform::kInvalidHandle);
}

std::uint16_t ConsoleScreen::Attribute() const {
  return static_cast<std::uint16_t>(state_.background * 16 + state_.foreground);
}

bool ConsoleScreen::ReadOutputPage(ScreenBufferInfo& info) {
  if (!host_.GetScreenBufferInfo(OutputHandle(), info)) return false;
  // Nothing can be placed on a page without cells, or with the cursor off its buffer.
  return info.size.x > 0 && info.size.y > 0 && info.cursorPosition.x >= 0 &&
         info.cursorPosition.x < info.size.x && info.cursorPosition.y >= 0 &&
         info.cursorPosition.y < info.size.y;
}

void ConsoleScreen::StartConsoleScreen(ConsoleHandle outputHandle, ConsoleHandle standardOutput) {
  state_ = ConsoleScreenState{};
  state_.pages[0] = outputHandle;
  CursorInfo shape;
  if ((host_.GetCursorInfo(outputHandle, shape) && shape.size != 0) ||
      (host_.GetCursorInfo(standardOutput, shape) && shape.size != 0)) {
    state_.cursorSize = shape.size;
    state_.cursorVisible = shape.visible;
    return;
  }
  state_.cursorSize = kMinCursorSize;
  state_.cursorVisible = true;
  host_.SetCursorInfo(outputHandle, {state_.cursorSize, state_.cursorVisible});
}

// --- pages --------------------------------------------------------------------------------

bool ConsoleScreen::EnsurePage(std::int32_t page) {
  if (page < 1 || page > kPageCount) return false;
  auto& slot = state_.pages[static_cast<std::size_t>(page - 1)];
  if (slot) return true;
  const ConsoleHandle created = host_.CreateScreenBuffer();
  if (created == platform::kInvalidHandle) return false;
  ScreenBufferInfo info;
  if (host_.GetScreenBufferInfo(OutputHandle(), info))
    host_.SetScreenBufferSize(created, info.size);
  slot = created;
  return true;
}

void ConsoleScreen::HideCursorOf(ConsoleHandle page) {
  host_.SetCursorInfo(page, {kMinCursorSize, false});
}

void ConsoleScreen::SelectOutputPage(std::int32_t page) {
  if (!EnsurePage(page)) return;
  state_.outputPage = page;
  if (state_.outputPage == state_.shownPage) {
    ApplyCursorShape(state_.cursorVisible);
  } else {
    HideCursorOf(OutputHandle());
  }
}

void ConsoleScreen::ShowScreenPage(std::int32_t page) {
  if (!EnsurePage(page) || page == state_.shownPage) return;
  state_.shownPage = page;
  host_.SetActiveScreenBuffer(PageHandle(page));
  if (state_.shownPage == state_.outputPage) {
    ApplyCursorShape(state_.cursorVisible);
  } else {
    HideCursorOf(PageHandle(state_.shownPage));
    HideCursorOf(OutputHandle());
  }
}

// --- caption, window and size -------------------------------------------------------------

void ConsoleScreen::SetWindowCaption(std::string_view text) {
  host_.SetTitle(platform::AnsiToWide(text));
}

platform::WindowHandle ConsoleScreen::FindConsoleWindow() {
  if (state_.consoleWindow != platform::kNoWindow) return state_.consoleWindow;
  // Without a window system there is no window to find, and waiting for one is time lost.
  if (!host_.HasWindowSystem()) return platform::kNoWindow;
  char16_t buffer[kTitleCapacity] = {};
  // The length reported may be the whole title's even when only part of it fitted.
  const std::uint32_t length = std::min(host_.GetTitle(buffer, kTitleCapacity), kTitleCapacity - 1);
  const std::u16string title(buffer, length);
  const std::u16string marked = title + std::u16string(kTitleMark);
  host_.SetTitle(marked);
  host_.Sleep(kWindowSearchWait);
  platform::WindowHandle window = host_.FindWindowByTitle(marked);
  host_.SetTitle(title);
  // Consoles drawn by a separate terminal (and Wine's) have no window under the console's
  // title; the system still knows the console's own window.
  if (window == platform::kNoWindow) window = host_.GetConsoleWindow();
  state_.consoleWindow = window;
  return window;
}

bool ConsoleScreen::ResizePages(std::int32_t columns, std::int32_t rows) {
  if (columns > kLargestSize || rows > kLargestSize) return false;
  const platform::WindowHandle window = FindConsoleWindow();
  // A console without a window system has no window to keep in place: its buffers are all
  // there is to resize.
  const bool windowed = host_.HasWindowSystem();
  if (windowed && window == platform::kNoWindow) return false;
  platform::PixelRect saved;
  if (windowed && !host_.GetWindowRect(window, saved)) return false;
  if (windowed) host_.LockWindowUpdate(window);
  bool allResized = true;
  const std::int32_t outputPage = state_.outputPage;
  for (std::int32_t page = 1; page <= kPageCount; ++page) {
    if (!state_.pages[static_cast<std::size_t>(page - 1)]) continue;
    if (!host_.SetScreenBufferSize(PageHandle(page), {Short(columns), Short(rows)})) {
      allResized = false;
    }
    state_.outputPage = page;
    ClearScreen();
    state_.outputPage = outputPage;
  }
  state_.wrapPending = false;
  if (windowed) {
    host_.SetWindowPos(window, saved.left, saved.top, saved.right - saved.left,
                       saved.bottom - saved.top);
    host_.LockWindowUpdate(platform::kNoWindow);
  }
  return allResized;
}

bool ConsoleScreen::SetScreenSize(std::int32_t columns, std::int32_t rows,
                                  ErrorNumber* errorNumber) {
  ScreenBufferInfo info;
  if (!host_.GetScreenBufferInfo(OutputHandle(), info)) {
    // Without the present size there is nothing to grow from or put back.
    SetError(errorNumber, kErrorIllegalFunctionCall);
    return false;
  }
  const std::int32_t oldColumns = info.size.x;
  const std::int32_t oldRows = info.size.y;
  // The buffer first grows where it must, since a window can never be larger than its buffer;
  // then the window takes its size, and only then can the buffer shrink to the window.
  if (!ResizePages(std::max(columns, oldColumns), std::max(rows, oldRows))) {
    ResizePages(oldColumns, oldRows);
    SetError(errorNumber, kErrorIllegalFunctionCall);
    return false;
  }
  host_.SetWindowInfo(OutputHandle(), true, {0, 0, Short(columns - 1), Short(rows - 1)});
  ResizePages(columns, rows);
  return true;
}

// --- colours and cursor -------------------------------------------------------------------

void ConsoleScreen::SetTextColor(std::int32_t foreground, std::int32_t background) {
  if (IsColour(foreground)) state_.foreground = foreground;
  if (IsColour(background)) state_.background = background;
  host_.SetTextAttribute(OutputHandle(), Attribute());
}

void ConsoleScreen::ApplyCursorShape(bool visible) {
  if (state_.outputPage != state_.shownPage) return;
  host_.SetCursorInfo(OutputHandle(), {state_.cursorSize, visible});
}

void ConsoleScreen::SetCursorVisible(std::int32_t size) {
  if (size == 0) {
    state_.cursorVisible = false;
  } else {
    state_.cursorVisible = true;
    if (size > 0) {
      state_.cursorSize =
          std::clamp(static_cast<std::uint32_t>(size), kMinCursorSize, kMaxCursorSize);
    }
  }
  ApplyCursorShape(state_.cursorVisible);
}

void ConsoleScreen::TemporarilyShowCursor() {
  if (state_.cursorVisible || state_.outputPage != state_.shownPage) return;
  ApplyCursorShape(true);
  state_.cursorRestorePending = true;
}

void ConsoleScreen::TemporarilyHideCursor() {
  if (!state_.cursorVisible || state_.outputPage != state_.shownPage) return;
  ApplyCursorShape(false);
  state_.cursorRestorePending = true;
}

void ConsoleScreen::RestoreCursor() {
  if (!state_.cursorRestorePending || state_.outputPage != state_.shownPage) return;
  ApplyCursorShape(state_.cursorVisible);
  state_.cursorRestorePending = false;
}

// --- output -------------------------------------------------------------------------------

void ConsoleScreen::ClearScreen() {
  TemporarilyHideCursor();
  ScreenBufferInfo info;
  if (host_.GetScreenBufferInfo(OutputHandle(), info) && info.size.x > 0 && info.size.y > 0) {
    const auto cells =
        static_cast<std::uint32_t>(info.size.x) * static_cast<std::uint32_t>(info.size.y);
    std::uint32_t written = 0;
    host_.FillOutputCharacter(OutputHandle(), ' ', cells, {0, 0}, written);
    host_.FillOutputAttribute(OutputHandle(), Attribute(), cells, {0, 0}, written);
  }
  MoveCursor(0, 0);
  RestoreCursor();
}

void ConsoleScreen::ScrollUp(Coord size) {
  const SmallRect below{0, 1, Short(size.x - 1), Short(size.y - 1)};
  host_.ScrollScreenBuffer(OutputHandle(), below, nullptr, {0, 0}, CharCell{u' ', Attribute()});
}

void ConsoleScreen::ScrollUp() {
  ScreenBufferInfo info;
  if (ReadOutputPage(info)) ScrollUp(info.size);
}

void ConsoleScreen::WriteCells(std::u16string_view units) {
  if (units.empty()) return;
  ScreenBufferInfo info;
  // Without a readable page there is no row to write into; going on would never use up the
  // units.
  if (!ReadOutputPage(info)) return;
  const std::int32_t width = info.size.x;
  const std::int32_t bottom = info.size.y - 1;
  std::int32_t x = info.cursorPosition.x;
  std::int32_t y = info.cursorPosition.y;
  const std::uint16_t attribute = Attribute();
  std::array<CharCell, kMaxSegment> segment;
  while (!units.empty()) {
    if (state_.wrapPending) {
      state_.wrapPending = false;
      ScrollUp(info.size);
    }
    const std::int32_t n = std::min(
        {width - x, static_cast<std::int32_t>(std::min<std::size_t>(units.size(), kMaxSegment)),
         kMaxSegment});
    for (std::int32_t i = 0; i < n; ++i) {
      segment[static_cast<std::size_t>(i)] =
          CharCell{units[static_cast<std::size_t>(i)], attribute};
    }
    SmallRect region{Short(x), Short(y), Short(x + n - 1), Short(y)};
    host_.WriteOutput(OutputHandle(), segment.data(), {Short(n), 1}, {0, 0}, region);
    units.remove_prefix(static_cast<std::size_t>(n));
    x += n;
    if (x == width) {
      x = 0;
      if (y == bottom) {
        state_.wrapPending = true;
      } else {
        ++y;
      }
    }
  }
  host_.SetCursorPosition(OutputHandle(), {Short(x), Short(y)});
}

void ConsoleScreen::WriteText(std::string_view text) {
  WriteCells(platform::AnsiToWide(text));
}

void ConsoleScreen::WriteNumber(double number) {
  const Text text = NumberToText(number) + " ";
  std::u16string units;
  for (char c : text)
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  WriteCells(units);
}

void ConsoleScreen::EndLine() {
  ScreenBufferInfo info;
  if (!ReadOutputPage(info)) return;
  const std::int32_t bottom = info.size.y - 1;
  if (info.cursorPosition.y != bottom) {
    host_.SetCursorPosition(OutputHandle(), {0, Short(info.cursorPosition.y + 1)});
    return;
  }
  if (state_.wrapPending) {
    state_.wrapPending = false;
    ScrollUp(info.size);
  }
  ScrollUp(info.size);
  host_.SetCursorPosition(OutputHandle(), {0, Short(bottom)});
}

// --- cursor placement ---------------------------------------------------------------------

void ConsoleScreen::MoveCursor(const ScreenBufferInfo& info, std::int32_t column,
                               std::int32_t row) {
  if (column < 0 || column >= info.size.x) column = info.cursorPosition.x;
  if (row < 0 || row >= info.size.y) row = info.cursorPosition.y;
  host_.SetCursorPosition(OutputHandle(), {Short(column), Short(row)});
  state_.wrapPending = false;
}

void ConsoleScreen::MoveCursor(std::int32_t column, std::int32_t row) {
  ScreenBufferInfo info;
  if (ReadOutputPage(info)) {
    MoveCursor(info, column, row);
  } else {
    state_.wrapPending = false;
  }
}

void ConsoleScreen::CursorBack() {
  ScreenBufferInfo info;
  if (!ReadOutputPage(info)) return;
  const std::int32_t x = info.cursorPosition.x;
  const std::int32_t y = info.cursorPosition.y;
  if (state_.wrapPending) {
    // The cursor already stands at the start of the bottom row, but the character just
    // written is in the last cell of that same row: the scroll has not happened yet.
    state_.wrapPending = false;
    host_.SetCursorPosition(OutputHandle(), {Short(info.size.x - 1), Short(info.size.y - 1)});
  } else if (x > 0) {
    MoveCursor(info, x - 1, y);
  } else {
    MoveCursor(info, info.size.x - 1, y - 1);
  }
}

}  // namespace quorvane
