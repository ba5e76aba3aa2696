// Brings a terminal to what the console's active screen buffer holds, sending only what
// differs from a shadow of what the terminal shows. Pure: it composes bytes and the caller
// writes them, in one write per update.
//
// Escape sequences sent (ECMA-48 / VT100 and xterm):
//   CSI row ; column H   cursor position (CUP), shortened to CSI row H and CSI H
//   CSI n A / B / C / D  cursor up, down, forward, back (CUU, CUD, CUF, CUB), n left out for 1
//   CR, LF               column 0; next row (LF on the bottom row scrolls the terminal up)
//   CSI 0 ; fg ; bg m    SGR: 30-37 / 90-97 foreground, 40-47 / 100-107 background
//   CSI 2 J              erase the whole terminal, only for a full redraw
//   CSI ? 25 l / h       hide / show the cursor (DECTCEM): hidden while cells away from it
//                        are drawn, then shown or not as the console says
//   CSI n SP q           cursor shape (DECSCUSR): 1 blinking block, 3 blinking underline,
//                        0 the terminal's default
//   OSC 2 ; title BEL    window title
// Cells are drawn in UTF-8, each as exactly one column (see terminal_glyph.h). Writing the
// last column leaves the cursor there with a wrap pending, as VT100 terminals do, so the next
// move starts with CR or CUP.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/console_types.h"

namespace quorvane::platform {

// What the console shows: the active screen buffer, its window, cursor and the title.
struct TerminalView {
  const CharCell* cells = nullptr;  // size.x * size.y cells, row after row
  Coord size;
  SmallRect window;  // the visible part of the buffer; its top-left is the terminal's
  Coord cursor;      // in buffer coordinates
  CursorInfo cursorInfo;
  std::u16string_view title;
};

// Sequences that not every terminal understands.
struct TerminalFeatures {
  bool title = true;        // OSC 2 (the Linux console would print it as text)
  bool cursorShape = true;  // DECSCUSR (likewise)
};

class TerminalRenderer {
 public:
  explicit TerminalRenderer(Coord terminalSize, TerminalFeatures features = {});

  // Takes over a terminal that already shows something: its cells stay as they are until the
  // program changes them (NoteChanged), and the view's title and cursor shape count as shown.
  // The cursor stands at position (terminal coordinates) when positionKnown.
  void Adopt(const TerminalView& view, bool positionKnown, Coord position);

  // Whether the terminal still shows cells it showed before the program (taken over by Adopt,
  // no full redraw since).
  bool HoldsFoundCells() const { return hasUnknown_ && !fullRedraw_; }

  // The terminal has a new size; the next render clears it and draws everything.
  void Resize(Coord terminalSize);
  // The next render clears the terminal and draws everything.
  void RequestFullRedraw() { fullRedraw_ = true; }
  // The terminal was the shell's for a while (the program was stopped): besides its cells, its
  // title, cursor visibility and cursor shape may be anything now. The next render sends them
  // all again.
  void ForgetTerminalState();

  // The program wrote the cells of region (buffer coordinates) of the visible buffer, whose
  // window was window. Only needed for cells taken over by Adopt and not drawn since.
  void NoteChanged(const SmallRect& window, const SmallRect& region);
  // Everything the visible buffer holds moved up by rows rows: the terminal is scrolled the
  // same way (so what it showed goes into its own scroll-back) and only the new rows drawn.
  void NoteScrolled(int rows);

  // Appends to out the bytes that make the terminal show view; nothing when it already does.
  void Render(const TerminalView& view, std::string& out);

  // Appends to out what leaves the terminal's cursor at the start of a blank line for whatever
  // runs next: where the console's cursor stands when that is such a line, else below the
  // last row shown. The last render must have been of the same view.
  void LeaveOnFreshLine(const TerminalView& view, std::string& out);

  // A cursor shape was sent, so the terminal's default should be put back at exit.
  bool CursorShapeChanged() const { return cursorShapeChanged_; }

 private:
  enum class CellState : std::uint8_t {
    Known,    // the terminal shows character and attribute
    Stale,    // the terminal shows something else: draw it
    Unknown,  // the terminal shows what was there before: leave it until the program writes it
  };
  struct ShadowCell {
    char16_t character = u' ';
    std::uint8_t attribute = 0;
    CellState state = CellState::Stale;
  };

  // The part of the view's window that the terminal shows, in columns and rows.
  void VisibleSize(const TerminalView& view, int& visibleColumns, int& visibleRows) const;
  void FullRedraw(std::string& out);
  void ScrollTerminal(int visibleRows, std::string& out);
  void HideCursor(std::string& out);
  void MoveTo(int x, int y, std::string& out);
  void AppendHorizontal(int fromX, int x, int y, std::string& out) const;
  void AppendForward(int fromX, int x, int y, std::string& out) const;
  void SetAttribute(std::uint8_t attribute, std::string& out);

  TerminalFeatures features_;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<ShadowCell> shadow_;  // columns * rows, in terminal coordinates
  bool hasUnknown_ = false;
  bool fullRedraw_ = true;
  int pendingScroll_ = 0;

  bool cursorKnown_ = false;
  bool wrapPending_ = false;  // the last column was written: the cursor waits there to wrap
  int cursorX_ = 0;
  int cursorY_ = 0;
  bool cursorShown_ = true;
  int cursorShape_ = -1;  // DECSCUSR number shown; -1 unknown
  bool cursorShapeChanged_ = false;
  bool attributeKnown_ = false;
  std::uint8_t attribute_ = 0;
  std::u16string title_;  // a terminal starts with no title of ours
  bool titleKnown_ = true;
};

}  // namespace quorvane::platform
