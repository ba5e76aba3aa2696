#include "platform/virtual/memory_console.h"

#include <algorithm>
#include <string_view>

#include "platform/codepage.h"

namespace quorvane::platform {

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
  return ScreenBuffer::Make(size, windowSize, defaultAttributes_, defaultCursor_);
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
  if (b->Write(cells, cellsSize, cellsOrigin, region)) Changed();
  return true;
}

bool MemoryConsole::ScrollScreenBuffer(ConsoleHandle buffer, const SmallRect& source,
                                       const SmallRect* clip, Coord destination, CharCell fill) {
  ScreenBuffer* b = Find(buffer);
  if (b == nullptr || IsEmpty(source)) return false;
  if (b->Scroll(source, clip, destination, fill)) Changed();
  return true;
}

bool MemoryConsole::SetCursorPosition(ConsoleHandle buffer, Coord position) {
  ScreenBuffer* b = Find(buffer);
  if (b == nullptr || !b->MoveCursor(position)) return false;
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
  if (b == nullptr || !b->Fill(length, start, written, apply)) return false;
  if (written > 0) Changed();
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
  // The console's memory is not endless: a buffer past kMaxCells fails as Windows fails one it
  // cannot allocate.
  if (b == nullptr || !b->Resize(size, kMaxCells)) return false;
  Changed();
  return true;
}

bool MemoryConsole::SetWindowInfo(ConsoleHandle buffer, bool absolute, const SmallRect& window) {
  ScreenBuffer* b = Find(buffer);
  if (b == nullptr) return false;
  const SmallRect next = b->WindowWanted(absolute, window);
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
