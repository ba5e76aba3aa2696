#include "platform/virtual/memory_console.h"

#include <algorithm>
#include <string_view>

#include "platform/codepage.h"

namespace quorvane::platform {

namespace {

bool IsEmpty(const SmallRect& rect) {
  return rect.right < rect.left || rect.bottom < rect.top;
}

SmallRect Intersect(const SmallRect& a, const SmallRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool Contains(const SmallRect& rect, int x, int y) {
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

SmallRect WholeBuffer(Coord size) {
  return {0, 0, static_cast<std::int16_t>(size.x - 1), static_cast<std::int16_t>(size.y - 1)};
}

}  // namespace

MemoryConsole::MemoryConsole() : MemoryConsole(Setup{}) {}

MemoryConsole::MemoryConsole(const Setup& setup)
    : largestWindowSize_(setup.largestWindowSize),
      defaultCursor_(setup.cursor),
      defaultAttributes_(setup.attributes),
      title_(setup.title),
      windowRect_(setup.windowRect) {
  const Coord windowSize{std::min(setup.windowSize.x, setup.bufferSize.x),
                         std::min(setup.windowSize.y, setup.bufferSize.y)};
  buffers_.push_back(MakeBuffer(setup.bufferSize, windowSize));
}

MemoryConsole::ScreenBuffer MemoryConsole::MakeBuffer(Coord size, Coord windowSize) const {
  ScreenBuffer buffer;
  buffer.size = size;
  buffer.attributes = defaultAttributes_;
  buffer.cells.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y),
                      CharCell{u' ', defaultAttributes_});
  buffer.cursorInfo = defaultCursor_;
  buffer.window = {0, 0, static_cast<std::int16_t>(windowSize.x - 1),
                   static_cast<std::int16_t>(windowSize.y - 1)};
  return buffer;
}

MemoryConsole::ScreenBuffer* MemoryConsole::Find(ConsoleHandle buffer) {
  if (buffer < kFirstBufferHandle || buffer - kFirstBufferHandle >= buffers_.size()) {
    return nullptr;
  }
  return &buffers_[buffer - kFirstBufferHandle];
}

const MemoryConsole::ScreenBuffer* MemoryConsole::Find(ConsoleHandle buffer) const {
  return const_cast<MemoryConsole*>(this)->Find(buffer);
}

const MemoryConsole::ScreenBuffer* MemoryConsole::Buffer(ConsoleHandle buffer) const {
  return Find(buffer);
}

MemoryConsole::ScreenBuffer* MemoryConsole::MutableBuffer(ConsoleHandle buffer) {
  Changed();
  return Find(buffer);
}

// --- screen buffers -----------------------------------------------------------------------

bool MemoryConsole::GetScreenBufferInfo(ConsoleHandle buffer, ScreenBufferInfo& info) {
  const ScreenBuffer* b = Find(buffer);
  if (b == nullptr) return false;
  info.size = b->size;
  info.cursorPosition = b->cursor;
  info.attributes = b->attributes;
  info.window = b->window;
  info.maximumWindowSize = {std::min(b->size.x, largestWindowSize_.x),
                            std::min(b->size.y, largestWindowSize_.y)};
  return true;
}

bool MemoryConsole::WriteOutput(ConsoleHandle buffer, const CharCell* cells, Coord cellsSize,
                                Coord cellsOrigin, SmallRect& region) {
  ScreenBuffer* b = Find(buffer);
  if (b == nullptr || cells == nullptr) return false;
  // The source is the part of the cell array from cellsOrigin that is as large as the region;
  // the target is that region clipped to the buffer. What is left of both is written.
  SmallRect target = region;
  const int sourceWidth = cellsSize.x - cellsOrigin.x;
  const int sourceHeight = cellsSize.y - cellsOrigin.y;
  if (cellsOrigin.x < 0 || cellsOrigin.y < 0 || sourceWidth <= 0 || sourceHeight <= 0) {
    target = {region.left, region.top, static_cast<std::int16_t>(region.left - 1),
              static_cast<std::int16_t>(region.top - 1)};
  } else {
    target.right =
        static_cast<std::int16_t>(std::min<int>(target.right, region.left + sourceWidth - 1));
    target.bottom =
        static_cast<std::int16_t>(std::min<int>(target.bottom, region.top + sourceHeight - 1));
    target = Intersect(target, WholeBuffer(b->size));
  }
  if (IsEmpty(target)) {
    // Nothing written: Windows reports that with a rectangle whose right is left of its left.
    region.right = static_cast<std::int16_t>(region.left - 1);
    region.bottom = static_cast<std::int16_t>(region.top - 1);
    return true;
  }
  for (int y = target.top; y <= target.bottom; ++y) {
    for (int x = target.left; x <= target.right; ++x) {
      const std::size_t from =
          static_cast<std::size_t>(cellsOrigin.y + y - region.top) * cellsSize.x +
          static_cast<std::size_t>(cellsOrigin.x + x - region.left);
      b->cells[static_cast<std::size_t>(y) * b->size.x + x] = cells[from];
    }
  }
  region = target;
  Changed();
  return true;
}

bool MemoryConsole::ScrollScreenBuffer(ConsoleHandle buffer, const SmallRect& source,
                                       const SmallRect* clip, Coord destination, CharCell fill) {
  ScreenBuffer* b = Find(buffer);
  if (b == nullptr || IsEmpty(source)) return false;
  const SmallRect whole = WholeBuffer(b->size);
  const SmallRect from = Intersect(source, whole);
  const SmallRect clipRect = clip != nullptr ? Intersect(*clip, whole) : whole;
  if (IsEmpty(from) || IsEmpty(clipRect)) return true;
  // Cells keep their offset from the source's corner, even when the source was clipped.
  const int dx = destination.x - source.left;
  const int dy = destination.y - source.top;

  std::vector<CharCell> moved;
  moved.reserve(static_cast<std::size_t>(from.right - from.left + 1) *
                static_cast<std::size_t>(from.bottom - from.top + 1));
  for (int y = from.top; y <= from.bottom; ++y) {
    for (int x = from.left; x <= from.right; ++x)
      moved.push_back(b->At(x, y));
  }
  auto cell = [b](int x, int y) -> CharCell& {
    return b->cells[static_cast<std::size_t>(y) * b->size.x + x];
  };
  // The source is emptied first and the moved cells land after, so only the part of the
  // source that the destination does not cover keeps the fill.
  for (int y = from.top; y <= from.bottom; ++y) {
    for (int x = from.left; x <= from.right; ++x) {
      if (Contains(clipRect, x, y)) cell(x, y) = fill;
    }
  }
  std::size_t i = 0;
  for (int y = from.top; y <= from.bottom; ++y) {
    for (int x = from.left; x <= from.right; ++x, ++i) {
      if (Contains(clipRect, x + dx, y + dy)) cell(x + dx, y + dy) = moved[i];
    }
  }
  Changed();
  return true;
}

bool MemoryConsole::SetCursorPosition(ConsoleHandle buffer, Coord position) {
  ScreenBuffer* b = Find(buffer);
  if (b == nullptr || !Contains(WholeBuffer(b->size), position.x, position.y)) return false;
  b->cursor = position;
  // The window follows the cursor, moving as little as it must.
  SmallRect& w = b->window;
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
  Changed();
  return true;
}

bool MemoryConsole::SetTextAttribute(ConsoleHandle buffer, std::uint16_t attributes) {
  ScreenBuffer* b = Find(buffer);
  if (b == nullptr) return false;
  b->attributes = attributes;
  return true;
}

bool MemoryConsole::Fill(ConsoleHandle buffer, std::uint32_t length, Coord start,
                         std::uint32_t& written, const std::function<void(CharCell&)>& apply) {
  written = 0;
  ScreenBuffer* b = Find(buffer);
  if (b == nullptr || !Contains(WholeBuffer(b->size), start.x, start.y)) return false;
  const std::size_t first = static_cast<std::size_t>(start.y) * b->size.x + start.x;
  const std::size_t count = std::min<std::size_t>(length, b->cells.size() - first);
  for (std::size_t i = first; i < first + count; ++i)
    apply(b->cells[i]);
  written = static_cast<std::uint32_t>(count);
  if (count > 0) Changed();
  return true;
}

bool MemoryConsole::FillOutputCharacter(ConsoleHandle buffer, char character, std::uint32_t length,
                                        Coord start, std::uint32_t& written) {
  const char16_t unit = AnsiToWide(std::string_view(&character, 1)).front();
  return Fill(buffer, length, start, written, [unit](CharCell& c) { c.character = unit; });
}

bool MemoryConsole::FillOutputAttribute(ConsoleHandle buffer, std::uint16_t attributes,
                                        std::uint32_t length, Coord start, std::uint32_t& written) {
  return Fill(buffer, length, start, written,
              [attributes](CharCell& c) { c.attributes = attributes; });
}

bool MemoryConsole::GetCursorInfo(ConsoleHandle buffer, CursorInfo& info) {
  const ScreenBuffer* b = Find(buffer);
  if (b == nullptr) return false;
  info = b->cursorInfo;
  return true;
}

bool MemoryConsole::SetCursorInfo(ConsoleHandle buffer, const CursorInfo& info) {
  ScreenBuffer* b = Find(buffer);
  if (b == nullptr || info.size < 1 || info.size > 100) return false;
  b->cursorInfo = info;
  Changed();
  return true;
}

bool MemoryConsole::SetScreenBufferSize(ConsoleHandle buffer, Coord size) {
  ScreenBuffer* b = Find(buffer);
  if (b == nullptr) return false;
  const int windowWidth = b->window.right - b->window.left + 1;
  const int windowHeight = b->window.bottom - b->window.top + 1;
  if (size.x < windowWidth || size.y < windowHeight) return false;
  // The console's memory is not endless: a buffer past this many cells fails as Windows fails
  // one it cannot allocate.
  if (static_cast<std::int64_t>(size.x) * size.y > kMaxCells) return false;

  // What fits of the old content stays at the top left; new cells are blank in the buffer's
  // attribute.
  std::vector<CharCell> cells(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y),
                              CharCell{u' ', b->attributes});
  for (int y = 0; y < std::min(size.y, b->size.y); ++y) {
    for (int x = 0; x < std::min(size.x, b->size.x); ++x) {
      cells[static_cast<std::size_t>(y) * size.x + x] = b->At(x, y);
    }
  }
  b->cells = std::move(cells);
  b->size = size;
  b->cursor.x = std::min<std::int16_t>(b->cursor.x, static_cast<std::int16_t>(size.x - 1));
  b->cursor.y = std::min<std::int16_t>(b->cursor.y, static_cast<std::int16_t>(size.y - 1));
  // The window keeps its size and slides back inside the buffer where it stuck out.
  SmallRect& w = b->window;
  const int overX = std::max(0, w.right - (size.x - 1));
  const int overY = std::max(0, w.bottom - (size.y - 1));
  w.left = static_cast<std::int16_t>(w.left - overX);
  w.right = static_cast<std::int16_t>(w.right - overX);
  w.top = static_cast<std::int16_t>(w.top - overY);
  w.bottom = static_cast<std::int16_t>(w.bottom - overY);
  Changed();
  return true;
}

SmallRect MemoryConsole::WindowWanted(const ScreenBuffer& buffer, bool absolute,
                                      const SmallRect& window) {
  if (absolute) return window;
  return {static_cast<std::int16_t>(buffer.window.left + window.left),
          static_cast<std::int16_t>(buffer.window.top + window.top),
          static_cast<std::int16_t>(buffer.window.right + window.right),
          static_cast<std::int16_t>(buffer.window.bottom + window.bottom)};
}

bool MemoryConsole::SetWindowInfo(ConsoleHandle buffer, bool absolute, const SmallRect& window) {
  ScreenBuffer* b = Find(buffer);
  if (b == nullptr) return false;
  const SmallRect next = WindowWanted(*b, absolute, window);
  if (IsEmpty(next) || Intersect(next, WholeBuffer(b->size)) != next) return false;
  if (next.right - next.left + 1 > largestWindowSize_.x ||
      next.bottom - next.top + 1 > largestWindowSize_.y) {
    return false;
  }
  b->window = next;
  Changed();
  return true;
}

ConsoleHandle MemoryConsole::CreateScreenBuffer() {
  // A new buffer is as large as the window that shows the active one.
  const SmallRect& shown = Find(activeBuffer_)->window;
  const Coord size{static_cast<std::int16_t>(shown.right - shown.left + 1),
                   static_cast<std::int16_t>(shown.bottom - shown.top + 1)};
  buffers_.push_back(MakeBuffer(size, size));
  return kFirstBufferHandle + buffers_.size() - 1;
}

bool MemoryConsole::SetActiveScreenBuffer(ConsoleHandle buffer) {
  if (Find(buffer) == nullptr) return false;
  activeBuffer_ = buffer;
  Changed();
  return true;
}

// --- title and window ---------------------------------------------------------------------

bool MemoryConsole::SetTitle(std::u16string_view title) {
  title_.assign(title);
  Changed();
  return true;
}

std::uint32_t MemoryConsole::GetTitle(char16_t* buffer, std::uint32_t capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  const std::size_t copied = std::min<std::size_t>(title_.size(), capacity - 1);
  std::copy_n(title_.begin(), copied, buffer);
  buffer[copied] = u'\0';
  // The title's whole length, even when only part of it fitted: callers must not trust it
  // beyond their buffer.
  return static_cast<std::uint32_t>(title_.size());
}

WindowHandle MemoryConsole::FindWindowByTitle(std::u16string_view title) {
  if (title != title_) return kNoWindow;
  return kWindowHandle;
}

WindowHandle MemoryConsole::GetConsoleWindow() {
  return kWindowHandle;
}

bool MemoryConsole::GetWindowRect(WindowHandle window, PixelRect& rect) {
  if (window != kWindowHandle) return false;
  rect = windowRect_;
  return true;
}

bool MemoryConsole::LockWindowUpdate(WindowHandle window) {
  if (window == kNoWindow) {
    lockedWindow_ = kNoWindow;
    return true;
  }
  // Only one window can be locked at a time.
  if (window != kWindowHandle || lockedWindow_ != kNoWindow) return false;
  lockedWindow_ = window;
  return true;
}

bool MemoryConsole::SetWindowPos(WindowHandle window, std::int32_t x, std::int32_t y,
                                 std::int32_t width, std::int32_t height) {
  if (window != kWindowHandle) return false;
  windowRect_ = {x, y, x + width, y + height};
  return true;
}

// --- input queue --------------------------------------------------------------------------

bool MemoryConsole::PeekInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) {
  count = 0;
  if (input != kInputHandle) return false;
  if (!input_.empty()) {
    record = input_.front();
    count = 1;
  }
  return true;
}

// Windows would block on an empty queue; with nothing behind this console that would never
// end, so an empty queue gives no record.
bool MemoryConsole::ReadInput(ConsoleHandle input, InputRecord& record, std::uint32_t& count) {
  count = 0;
  if (input != kInputHandle) return false;
  if (!input_.empty()) {
    record = input_.front();
    input_.pop_front();
    count = 1;
  }
  return true;
}

void MemoryConsole::PushKey(std::uint16_t scanCode, char16_t character,
                            std::uint32_t controlKeyState) {
  InputRecord press;
  press.eventType = InputEventType::Key;
  press.keyDown = true;
  press.virtualScanCode = scanCode;
  press.character = character;
  press.controlKeyState = controlKeyState;
  input_.push_back(press);
  InputRecord release = press;
  release.keyDown = false;
  input_.push_back(release);
}

// --- time ---------------------------------------------------------------------------------

// No real time passes: a console with nothing behind it has nothing to wait for.
void MemoryConsole::Sleep(std::uint32_t milliseconds) {
  virtualMilliseconds_ += milliseconds;
}

// --- accessors ----------------------------------------------------------------------------

Coord MemoryConsole::BufferSize(ConsoleHandle buffer) const {
  const ScreenBuffer* b = Find(buffer);
  return b != nullptr ? b->size : Coord{};
}

std::span<const CharCell> MemoryConsole::Cells(ConsoleHandle buffer) const {
  const ScreenBuffer* b = Find(buffer);
  if (b == nullptr) return {};
  return b->cells;
}

CharCell MemoryConsole::CellAt(ConsoleHandle buffer, int x, int y) const {
  const ScreenBuffer* b = Find(buffer);
  if (b == nullptr || !Contains(WholeBuffer(b->size), x, y)) return {};
  return b->At(x, y);
}

std::u16string MemoryConsole::RowText(ConsoleHandle buffer, int y) const {
  const ScreenBuffer* b = Find(buffer);
  if (b == nullptr || y < 0 || y >= b->size.y) return {};
  std::u16string row;
  for (int x = 0; x < b->size.x; ++x)
    row.push_back(b->At(x, y).character);
  return row;
}

Coord MemoryConsole::CursorPosition(ConsoleHandle buffer) const {
  const ScreenBuffer* b = Find(buffer);
  return b != nullptr ? b->cursor : Coord{};
}

CursorInfo MemoryConsole::CursorShape(ConsoleHandle buffer) const {
  const ScreenBuffer* b = Find(buffer);
  return b != nullptr ? b->cursorInfo : CursorInfo{};
}

std::uint16_t MemoryConsole::TextAttribute(ConsoleHandle buffer) const {
  const ScreenBuffer* b = Find(buffer);
  return b != nullptr ? b->attributes : 0;
}

SmallRect MemoryConsole::WindowRectangle(ConsoleHandle buffer) const {
  const ScreenBuffer* b = Find(buffer);
  return b != nullptr ? b->window : SmallRect{};
}

}  // namespace quorvane::platform
