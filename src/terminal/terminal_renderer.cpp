/*
 * Writes console screen views to a terminal as escape sequences. A shadow grid records what each
 * terminal cell shows, so only changes are written. A cell is Unknown when it holds the terminal's
 * own content and is left alone, Stale when it must be written, and Known when it holds the
 * character and attribute already shown. Cursor position, pending wrap, visibility, shape,
 * attribute and title are also tracked so repeated sequences can be skipped, and MoveTo picks the
 * shortest way to move the cursor. Resize and ForgetTerminalState force a full redraw on the next
 * Render. Adopt instead keeps the screen as Unknown until NoteChanged marks parts Stale, and
 * NoteScrolled stores a scroll that the next Render applies before writing cells.
 */
#include "terminal/terminal_renderer.h"

#include <algorithm>

#include "terminal/terminal_glyph.h"

namespace quorvane::platform {

namespace {

// Console colour bits are 1 blue, 2 green, 4 red; SGR numbers them red 1, green 2, blue 4.
int SgrColour(int colour) {
  // Swaps bits 0 and 2 and keeps bit 1. Example: console 3 (blue + green) gives 6, and console 4
  // (red) gives 1.
  return ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2);
}
int ForegroundCode(int colour) {
  // The intensity bit selects the bright range. Example: 12 (intense red) gives 90 + 1 = 91.
  return (colour & 8 ? 90 : 30) + SgrColour(colour);
}
int BackgroundCode(int colour) {
  return (colour & 8 ? 100 : 40) + SgrColour(colour);
}

// DECSCUSR: a blinking block for large cursors, a blinking underline for small ones, as the
// Windows console's blinking cursor of that size looks closest to.
int ShapeFor(const CursorInfo& info) {
  return info.size >= 50 ? 1 : 3;
}

// Collects digits least significant first and then writes them out in reverse. The do-while makes
// 0 give "0". Meant for n >= 0, and 12 places hold every digit of an int.
void AppendNumber(std::string& out, int n) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0)
    out.push_back(digits[--count]);
}

// CSI n letter, with n left out when it is 1.
void AppendCursorMove(std::string& out, int n, char letter) {
  out += "\x1b[";
  if (n != 1) AppendNumber(out, n);
  out.push_back(letter);
}

}  // namespace

TerminalRenderer::TerminalRenderer(Coord terminalSize, TerminalFeatures features)
    : features_(features) {
  Resize(terminalSize);
}

// Both sizes are kept at least 1, so the shadow grid is never empty and columns_ - 1 and rows_ - 1
// are valid clamp bounds. Setting fullRedraw_ makes the next Render clear the terminal and write
// every visible cell.
void TerminalRenderer::Resize(Coord terminalSize) {
  columns_ = std::max<int>(1, terminalSize.x);
  rows_ = std::max<int>(1, terminalSize.y);
  shadow_.assign(static_cast<std::size_t>(columns_) * rows_, ShadowCell{});
  hasUnknown_ = false;
  fullRedraw_ = true;
  pendingScroll_ = 0;
  cursorKnown_ = false;
  wrapPending_ = false;
}

// Reuses Resize at the current size. A cursorShape_ of -1 matches neither shape that ShapeFor
// returns (1 or 3), so the next visible cursor sends its shape again; the attribute and the title
// are also sent afresh.
void TerminalRenderer::ForgetTerminalState() {
  Resize({static_cast<std::int16_t>(columns_), static_cast<std::int16_t>(rows_)});
  cursorShown_ = true;  // as the terminal was given back
  cursorShape_ = -1;
  attributeKnown_ = false;
  titleKnown_ = false;
}

// Marks every cell Unknown so Render leaves the terminal's existing screen untouched, and drops
// any pending full redraw. The view's cursor shape and title are taken as already showing, so
// neither is sent until it changes.
void TerminalRenderer::Adopt(const TerminalView& view, bool positionKnown, Coord position) {
  for (ShadowCell& cell : shadow_)
    cell.state = CellState::Unknown;
  hasUnknown_ = true;
  fullRedraw_ = false;
  pendingScroll_ = 0;
  cursorKnown_ = positionKnown;
  cursorX_ = std::clamp<int>(position.x, 0, columns_ - 1);
  cursorY_ = std::clamp<int>(position.y, 0, rows_ - 1);
  wrapPending_ = false;
  cursorShown_ = true;
  cursorShape_ = ShapeFor(view.cursorInfo);
  attributeKnown_ = false;
  title_.assign(view.title);
  titleKnown_ = true;
}

void TerminalRenderer::NoteChanged(const SmallRect& window, const SmallRect& region) {
  // Only turns Unknown cells into Stale, so there is nothing to do once no cell is Unknown or a
  // full redraw will repaint everything anyway.
  if (!hasUnknown_ || fullRedraw_) return;
  // Rows already scrolled in the buffer but not yet on the terminal sit pendingScroll lower.
  const int offsetY = pendingScroll_ - window.top;
  const int offsetX = -window.left;
  // Clipped to the grid. Example: window.top 100 with pendingScroll_ 2 puts buffer row 105 on
  // shadow row 7.
  const int x0 = std::max(0, region.left + offsetX);
  const int x1 = std::min(columns_ - 1, region.right + offsetX);
  const int y0 = std::max(0, region.top + offsetY);
  const int y1 = std::min(rows_ - 1, region.bottom + offsetY);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      ShadowCell& cell = shadow_[static_cast<std::size_t>(y) * columns_ + x];
      if (cell.state == CellState::Unknown) cell.state = CellState::Stale;
    }
  }
}

void TerminalRenderer::NoteScrolled(int scrolledRows) {
  // The cap keeps the shift in ScrollTerminal within the shadow grid.
  if (scrolledRows <= 0 || fullRedraw_) return;
  pendingScroll_ = std::min(rows_, pendingScroll_ + scrolledRows);
}

void TerminalRenderer::Render(const TerminalView& view, std::string& out) {
  // Sent as OSC 2 ended by BEL, only when the feature is on and the title differs from the one
  // last sent.
  if (features_.title && (!titleKnown_ || view.title != title_)) {
    out += "\x1b]2;";
    AppendTitleText(out, view.title);
    out += '\a';
    title_.assign(view.title);
    titleKnown_ = true;
  }
  const int left = view.window.left;
  const int top = view.window.top;
  int visibleColumns = 0;
  int visibleRows = 0;
  VisibleSize(view, visibleColumns, visibleRows);

  // A full redraw resets pendingScroll_, so no scroll follows it. Otherwise the scroll has to come
  // before the cell loop so that shadow rows line up with the view's rows.
  if (fullRedraw_) FullRedraw(out);
  if (pendingScroll_ > 0) ScrollTerminal(visibleRows, out);

  for (int y = 0; y < visibleRows; ++y) {
    // view.cells is row-major with view.size.x cells per row; this row starts at buffer row top +
    // y, column left.
    const CharCell* row = view.cells + static_cast<std::size_t>(top + y) * view.size.x + left;
    ShadowCell* shadowRow = &shadow_[static_cast<std::size_t>(y) * columns_];
    for (int x = 0; x < visibleColumns; ++x) {
      ShadowCell& shown = shadowRow[x];
      const CharCell& cell = row[x];
      // Only the low 8 bits, the foreground and background colours, are shown or compared.
      const auto cellAttribute = static_cast<std::uint8_t>(cell.attributes & 0xFF);
      if (shown.state == CellState::Unknown) continue;
      if (shown.state == CellState::Known && shown.character == cell.character &&
          shown.attribute == cellAttribute) {
        continue;
      }
      // Writing where the cursor stands looks like typing; anywhere else the cursor would be
      // seen jumping about, so it is hidden first.
      if (!cursorKnown_ || wrapPending_ || x != cursorX_ || y != cursorY_) HideCursor(out);
      MoveTo(x, y, out);
      SetAttribute(cellAttribute, out);
      AppendCellGlyph(out, cell.character);
      shown = {cell.character, cellAttribute, CellState::Known};
      // After a write in the last column the terminal waits to wrap. cursorX_ therefore stays on
      // the last column and wrapPending_ makes MoveTo begin with CR.
      if (++cursorX_ == columns_) {
        cursorX_ = columns_ - 1;
        wrapPending_ = true;
      }
    }
  }

  // The terminal's cursor goes where the console's is even while hidden: that is where the
  // shell carries on after the program.
  const int x = view.cursor.x - left;
  const int y = view.cursor.y - top;
  // If the console cursor lies outside the visible part or is invisible, the terminal cursor is
  // hidden. Otherwise it is moved there, and its shape and visibility are then settled.
  const bool inside = x >= 0 && x < visibleColumns && y >= 0 && y < visibleRows;
  if (!inside || !view.cursorInfo.visible) HideCursor(out);
  if (inside) MoveTo(x, y, out);
  if (!inside || !view.cursorInfo.visible) return;
  const int shape = ShapeFor(view.cursorInfo);
  // Sent only with the feature on and when the shape differs from the one last sent;
  // cursorShapeChanged_ records that a shape was sent.
  if (features_.cursorShape && shape != cursorShape_) {
    out += "\x1b[";
    AppendNumber(out, shape);
    out += " q";
    cursorShape_ = shape;
    cursorShapeChanged_ = true;
  }
  // Shown only once every cell has been written, so it never flickers across the screen.
  if (!cursorShown_) {
    out += "\x1b[?25h";
    cursorShown_ = true;
  }
}

// The visible part is the window clipped to the buffer and to the terminal grid. Example: window
// columns 0 to 119 over a 100-column buffer on an 80-column terminal gives min(120, 100) = 100,
// clamped to 80. A null buffer or a negative window origin gives 0 by 0.
void TerminalRenderer::VisibleSize(const TerminalView& view, int& visibleColumns,
                                   int& visibleRows) const {
  const int left = view.window.left;
  const int top = view.window.top;
  visibleColumns = 0;
  visibleRows = 0;
  if (view.cells != nullptr && left >= 0 && top >= 0) {
    visibleColumns =
        std::clamp(std::min(view.window.right - left + 1, view.size.x - left), 0, columns_);
    visibleRows = std::clamp(std::min(view.window.bottom - top + 1, view.size.y - top), 0, rows_);
  }
}

// If the cursor stands at column 0 of a visible row that is all spaces, it is only moved there.
// Otherwise a CR LF after the last visible row starts a new line, and the position is no longer
// known because the terminal may have scrolled.
void TerminalRenderer::LeaveOnFreshLine(const TerminalView& view, std::string& out) {
  int visibleColumns = 0;
  int visibleRows = 0;
  VisibleSize(view, visibleColumns, visibleRows);
  const int x = view.cursor.x - view.window.left;
  const int y = view.cursor.y - view.window.top;
  if (x == 0 && y >= 0 && y < visibleRows) {
    const CharCell* row =
        view.cells + static_cast<std::size_t>(view.cursor.y) * view.size.x + view.window.left;
    // With no visible columns, all_of over the empty range counts the row as blank.
    if (std::all_of(row, row + visibleColumns,
                    [](const CharCell& c) { return c.character == u' '; })) {
      MoveTo(0, y, out);
      return;
    }
  }
  // With no visible rows, max keeps this at row 0.
  MoveTo(0, std::max(visibleRows, 1) - 1, out);
  out += "\r\n";
  cursorKnown_ = false;
}

// Resets colours, homes the cursor and clears the screen, then marks every cell Stale so each
// visible cell is written.
void TerminalRenderer::FullRedraw(std::string& out) {
  HideCursor(out);
  out += "\x1b[0m\x1b[H\x1b[2J";
  attributeKnown_ = false;
  cursorKnown_ = true;
  wrapPending_ = false;
  cursorX_ = 0;
  cursorY_ = 0;
  for (ShadowCell& cell : shadow_)
    cell.state = CellState::Stale;
  hasUnknown_ = false;
  fullRedraw_ = false;
  pendingScroll_ = 0;
}

// A line feed on the bottom row scrolls the terminal by one line, so pendingScroll_ feeds scroll
// it that far. The shadow grid is shifted up by the same number of rows, and the freed bottom rows
// are reset to ShadowCell{}.
void TerminalRenderer::ScrollTerminal(int visibleRows, std::string& out) {
  HideCursor(out);
  MoveTo(0, rows_ - 1, out);
  out.append(static_cast<std::size_t>(pendingScroll_), '\n');
  const auto shift = static_cast<std::ptrdiff_t>(pendingScroll_) * columns_;
  std::move(shadow_.begin() + shift, shadow_.end(), shadow_.begin());
  std::fill(shadow_.end() - shift, shadow_.end(), ShadowCell{});
  // The rows that scrolled into the bottom of the visible part hold the program's content,
  // even where the terminal below it had something of its own.
  const int firstNew = std::max(0, visibleRows - pendingScroll_);
  for (auto cell = shadow_.begin() + static_cast<std::ptrdiff_t>(firstNew) * columns_;
       cell != shadow_.begin() + static_cast<std::ptrdiff_t>(visibleRows) * columns_; ++cell) {
    if (cell->state == CellState::Unknown) cell->state = CellState::Stale;
  }
  pendingScroll_ = 0;
}

void TerminalRenderer::HideCursor(std::string& out) {
  if (!cursorShown_) return;
  out += "\x1b[?25l";
  cursorShown_ = false;
}

void TerminalRenderer::MoveTo(int x, int y, std::string& out) {
  // Nothing is written when the cursor is already there with no wrap pending.
  if (cursorKnown_ && !wrapPending_ && x == cursorX_ && y == cursorY_) return;

  // The absolute form is 1-based and leaves out default values: (0,0) gives ESC[H, (0,4) gives
  // ESC[5H, and (3,0) gives ESC[1;4H.
  std::string best = "\x1b[";
  if (x > 0 || y > 0) AppendNumber(best, y + 1);
  if (x > 0) {
    best += ';';
    AppendNumber(best, x + 1);
  }
  best += 'H';

  // Relative moves need a known position. The strict < comparisons keep the absolute form on ties.
  if (cursorKnown_) {
    // A pending wrap is cleared by CR (which then starts from column 0).
    const std::string prefix = wrapPending_ ? "\r" : "";
    const int fromX = wrapPending_ ? 0 : cursorX_;
    const int dy = y - cursorY_;

    std::string relative = prefix;
    if (dy > 0) AppendCursorMove(relative, dy, 'B');
    if (dy < 0) AppendCursorMove(relative, -dy, 'A');
    AppendHorizontal(fromX, x, y, relative);
    if (relative.size() < best.size()) best.swap(relative);

    // Example: one row down to column 0 gives "\r\n" (2 bytes), against 4 bytes for the relative
    // form "\x1b[B\r".
    if (dy > 0 && dy <= 4) {  // CR LF: down to column 0 whatever newline mode the terminal is in
      std::string lineFeeds = "\r";
      lineFeeds.append(static_cast<std::size_t>(dy), '\n');
      AppendHorizontal(0, x, y, lineFeeds);
      if (lineFeeds.size() < best.size()) best.swap(lineFeeds);
    }
  }
  out += best;
  cursorKnown_ = true;
  wrapPending_ = false;
  cursorX_ = x;
  cursorY_ = y;
}

// A move to column 0 is a lone CR. A move to the left compares cursor-back with CR plus a forward
// move. Example: from 10 to 2, ESC[8D is 4 bytes, while CR plus two rewritten cells is 3.
void TerminalRenderer::AppendHorizontal(int fromX, int x, int y, std::string& out) const {
  if (x == fromX) return;
  if (x == 0) {
    out += '\r';
    return;
  }
  if (x > fromX) {
    AppendForward(fromX, x, y, out);
    return;
  }
  std::string back;
  AppendCursorMove(back, fromX - x, 'D');
  std::string fromStart(1, '\r');
  AppendForward(0, x, y, fromStart);
  out += fromStart.size() < back.size() ? fromStart : back;
}

void TerminalRenderer::AppendForward(int fromX, int x, int y, std::string& out) const {
  std::string forward;
  AppendCursorMove(forward, x - fromX, 'C');
  // Writing the cells in between again is shorter for short gaps of plain text that the
  // terminal shows already in the current colours.
  if (x - fromX < static_cast<int>(forward.size()) && attributeKnown_) {
    const ShadowCell* row = &shadow_[static_cast<std::size_t>(y) * columns_];
    std::string again;
    for (int i = fromX; i < x; ++i) {
      const ShadowCell& cell = row[i];
      if (cell.state != CellState::Known || cell.attribute != attribute_ || cell.character < 0x20 ||
          cell.character >= 0x7F) {
        out += forward;
        return;
      }
      again.push_back(static_cast<char>(cell.character));
    }
    out += again;
    return;
  }
  out += forward;
}

// With the attribute unknown, a full reset is followed by both colours. Otherwise only the parts
// that changed are sent. Example: from 0x07 to 0x1F only the foreground changes, 15 → 97, while
// the background stays 0, so ESC[97m is sent.
void TerminalRenderer::SetAttribute(std::uint8_t newAttribute, std::string& out) {
  if (attributeKnown_ && newAttribute == attribute_) return;
  const int foreground = newAttribute & 0x0F;
  const int background = newAttribute >> 4;
  out += "\x1b[";
  if (!attributeKnown_) {
    out += "0;";  // also ends any bold, underline or inverse left by whatever ran before
    AppendNumber(out, ForegroundCode(foreground));
    out += ';';
    AppendNumber(out, BackgroundCode(background));
  } else {
    const bool foregroundChanged = foreground != (attribute_ & 0x0F);
    const bool backgroundChanged = background != (attribute_ >> 4);
    if (foregroundChanged) AppendNumber(out, ForegroundCode(foreground));
    if (foregroundChanged && backgroundChanged) out += ';';
    if (backgroundChanged) AppendNumber(out, BackgroundCode(background));
  }
  out += 'm';
  attribute_ = newAttribute;
  attributeKnown_ = true;
}

}  // namespace quorvane::platform
