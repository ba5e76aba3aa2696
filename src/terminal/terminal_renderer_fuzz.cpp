// Arbitrary screens, scrolls, cursor moves, titles and terminal sizes through the renderer,
// with a small terminal emulator replaying what it sends. After every update the emulator must
// show exactly the visible part of the buffer, with the cursor where the console has it, and
// the bytes must hold nothing but the sequences the renderer documents: no cell or title can
// smuggle a control through. What a cell should look like, and how many columns a character
// takes, the emulator decides from its own small table, never by asking the code under test.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "terminal/terminal_renderer.h"

namespace {

using namespace quorvane::platform;

[[noreturn]] void Fail() {
  std::abort();
}
void Check(bool condition) {
  if (!condition) Fail();
}

// This test's own small wcwidth: the code points it is sure a terminal draws in one column,
// those it is sure it does not (wide, zero-width, C1 controls, surrogates, and the unassigned
// ones inside such blocks), and, between them, the ones left to the renderer's judgement.
enum class Columns { One, NotOne, Unsure };

struct ColumnRange {
  char32_t first;
  char32_t last;
  Columns columns;
};

constexpr ColumnRange kColumnRanges[] = {
    {0x0020, 0x007E, Columns::One},     // ASCII
    {0x0080, 0x009F, Columns::NotOne},  // C1 controls
    {0x00A0, 0x00AC, Columns::One},     // Latin-1, but the soft hyphen
    {0x00AE, 0x02FF, Columns::One},     // Latin-1, Latin Extended, IPA, modifier letters
    {0x0300, 0x036F, Columns::NotOne},  // combining diacritics
    {0x0391, 0x03A1, Columns::One},     // Greek
    {0x03A3, 0x03FF, Columns::One},
    {0x0400, 0x0482, Columns::One},  // Cyrillic
    {0x0483, 0x0489, Columns::NotOne},
    {0x048A, 0x052F, Columns::One},
    {0x1100, 0x115F, Columns::NotOne},  // Hangul leading consonants, wide
    {0x200B, 0x200F, Columns::NotOne},  // zero-width space, joiners, direction marks
    {0x2010, 0x2027, Columns::One},     // dashes, quotes, bullet
    {0x2030, 0x205E, Columns::One},
    {0x20A0, 0x20BF, Columns::One},     // currency
    {0x20D0, 0x20F0, Columns::NotOne},  // combining marks for symbols
    {0x2190, 0x22FF, Columns::One},     // arrows, mathematical operators
    {0x2302, 0x2302, Columns::One},
    {0x2500, 0x25FC, Columns::One},  // box drawing, blocks, geometric shapes
    {0x263A, 0x263C, Columns::One},  // the code page 437 pictures among the symbols
    {0x2640, 0x2640, Columns::One},
    {0x2642, 0x2642, Columns::One},
    {0x2660, 0x2660, Columns::One},
    {0x2663, 0x2663, Columns::One},
    {0x2665, 0x2666, Columns::One},
    {0x266A, 0x266B, Columns::One},
    {0x2E80, 0x303E, Columns::NotOne},  // CJK radicals, ideographic punctuation
    {0x3040, 0x3247, Columns::NotOne},  // kana, bopomofo, enclosed CJK
    {0x3250, 0x4DBF, Columns::NotOne},
    {0x4E00, 0xA4CF, Columns::NotOne},  // CJK ideographs, Yi
    {0xAC00, 0xD7A3, Columns::NotOne},  // Hangul syllables
    {0xD800, 0xDFFF, Columns::NotOne},  // surrogates
    {0xF900, 0xFAFF, Columns::NotOne},  // CJK compatibility ideographs
    {0xFE00, 0xFE19, Columns::NotOne},  // variation selectors, vertical forms
    {0xFE20, 0xFE6F, Columns::NotOne},  // combining half marks, CJK compatibility forms
    {0xFEFF, 0xFEFF, Columns::NotOne},  // zero-width no-break space
    {0xFF01, 0xFF60, Columns::NotOne},  // fullwidth forms
    {0xFF61, 0xFFBE, Columns::One},     // halfwidth forms
    {0xFFE0, 0xFFE6, Columns::NotOne},
    {0xFFE8, 0xFFEE, Columns::One},
    {0xFFFD, 0xFFFD, Columns::One},
};

Columns ColumnsOf(char32_t point) {
  for (const ColumnRange& range : kColumnRanges) {
    if (point >= range.first && point <= range.last) return range.columns;
  }
  return Columns::Unsure;
}

std::string Utf8(char32_t point) {
  std::string out;
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | point >> 6);
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | point >> 12);
    out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
  return out;
}

// What the Windows console shows for 0x00-0x1F and 0x7F: the code page 437 pictures.
const std::vector<std::string>& ControlPictures() {
  static const std::vector<std::string> pictures = [] {
    const std::string all = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂";
    std::vector<std::string> split;
    for (std::size_t i = 0; i < all.size();) {
      const auto lead = static_cast<unsigned char>(all[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
      split.push_back(all.substr(i, length));
      i += length;
    }
    Check(split.size() == 33);
    return split;
  }();
  return pictures;
}

// Whether a terminal cell showing glyph is right for a console cell holding unit.
bool ShowsCell(const std::string& glyph, char16_t unit) {
  if (unit < 0x20) return glyph == ControlPictures()[unit];
  if (unit == 0x7F) return glyph == ControlPictures()[32];
  const std::string replacement = Utf8(0xFFFD);
  switch (ColumnsOf(unit)) {
    case Columns::One:
      return glyph == Utf8(unit);
    case Columns::NotOne:
      return glyph == replacement;
    case Columns::Unsure:
      break;
  }
  return glyph == Utf8(unit) || glyph == replacement;
}

int ConsoleColour(int sgr) {  // SGR 0-7 back to the console's bits
  return ((sgr & 1) << 2) | (sgr & 2) | ((sgr & 4) >> 2);
}

// Just enough of a VT100 for what the renderer sends; anything else fails.
class Emulator {
 public:
  Emulator(int startColumns, int startRows) { Resize(startColumns, startRows); }
  void Resize(int newColumns, int newRows) {
    columns = newColumns;
    rows = newRows;
    cells.assign(static_cast<std::size_t>(columns) * rows, Cell{});
    x = y = 0;
    wrap = false;
  }
  // A terminal showing what some earlier program left, with the cursor at (atX, atY).
  void ShowOldContent(int atX, int atY) {
    cells.assign(cells.size(), Cell{"#", -3});
    x = atX;
    y = atY;
    wrap = false;
    cursorShown = true;
  }

  void Replay(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B) {
        Check(i + 1 < bytes.size());
        i = bytes[i + 1] == '[' ? Csi(bytes, i + 2) : Osc(bytes, i + 2);
      } else if (b == '\r') {
        x = 0;
        wrap = false;
        ++i;
      } else if (b == '\n') {
        LineFeed();
        ++i;
      } else {
        Check(b >= 0x20 && b != 0x7F);
        i = Print(bytes, i);
      }
    }
  }

  struct Cell {
    std::string glyph = "?";  // nothing drawn yet
    int attribute = -1;
  };
  std::vector<Cell> cells;
  int columns = 0;
  int rows = 0;
  int x = 0;
  int y = 0;
  bool wrap = false;
  bool cursorShown = true;
  std::string title;

 private:
  void LineFeed() {
    wrap = false;
    if (y < rows - 1) {
      ++y;
      return;
    }
    cells.erase(cells.begin(), cells.begin() + columns);
    cells.resize(static_cast<std::size_t>(columns) * rows, Cell{" ", -2});
  }

  std::size_t Csi(const std::string& bytes, std::size_t i) {
    std::string parameters;
    while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x3F)
      parameters += bytes[i++];
    Check(i < bytes.size());
    const char final = bytes[i++];
    std::vector<int> n;
    int value = -1;
    bool privateMode = false;
    for (char c : parameters) {
      if (c == '?') {
        privateMode = true;
      } else if (c == ';') {
        n.push_back(value);
        value = -1;
      } else if (c >= '0' && c <= '9') {
        value = (value < 0 ? 0 : value * 10) + (c - '0');
      } else {
        Check(c == ' ' && final == 'q');
      }
    }
    n.push_back(value);
    const int first = n[0] < 0 ? 1 : n[0];
    wrap = wrap && final == 'm';  // every move ends a pending wrap
    switch (final) {
      case 'H':
        y = first - 1;
        x = (n.size() > 1 && n[1] > 0 ? n[1] : 1) - 1;
        Check(n.size() <= 2 && x < columns && y < rows);
        break;
      case 'A':
        y -= first;
        Check(y >= 0);
        break;
      case 'B':
        y += first;
        Check(y < rows);
        break;
      case 'C':
        x += first;
        Check(x < columns);
        break;
      case 'D':
        x -= first;
        Check(x >= 0);
        break;
      case 'J':
        Check(n[0] == 2);
        cells.assign(cells.size(), Cell{" ", -2});
        break;
      case 'm':
        for (int p : n) {
          if (p == 0 || p < 0) {
            attribute_ = -2;
          } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) {
            attribute_ = (attribute_ < 0 ? 0 : attribute_ & 0xF0) | ConsoleColour(p % 10) |
                         (p >= 90 ? 8 : 0);
          } else {
            Check((p >= 40 && p <= 47) || (p >= 100 && p <= 107));
            attribute_ = (attribute_ < 0 ? 0 : attribute_ & 0x0F) |
                         (ConsoleColour(p % 10) | (p >= 100 ? 8 : 0)) << 4;
          }
        }
        break;
      case 'l':
      case 'h':
        Check(privateMode && n[0] == 25);
        cursorShown = final == 'h';
        break;
      case 'q':
        Check(n[0] == 1 || n[0] == 3);
        break;
      default:
        Fail();
    }
    return i;
  }

  std::size_t Osc(const std::string& bytes, std::size_t i) {
    Check(bytes.compare(i, 2, "2;") == 0);
    i += 2;
    const std::size_t end = bytes.find('\a', i);
    Check(end != std::string::npos);
    title = bytes.substr(i, end - i);
    for (std::size_t j = i; j < end; ++j) {
      const auto b = static_cast<unsigned char>(bytes[j]);
      Check(b >= 0x20 && b != 0x7F);
      // No C1 control, as UTF-8 (C2 80 to C2 9F).
      Check(!(b == 0xC2 && j + 1 < end && static_cast<unsigned char>(bytes[j + 1]) < 0xA0));
    }
    return end + 1;
  }

  std::size_t Print(const std::string& bytes, std::size_t i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    Check(lead < 0x80 || (lead >= 0xC2 && lead <= 0xEF));  // cells are BMP: no 4-byte forms
    Check(i + length <= bytes.size());
    const std::string glyph = bytes.substr(i, length);
    if (length == 2) Check(static_cast<unsigned char>(glyph[1]) >= 0xA0 || lead > 0xC2);
    if (lead == 0xED) Check(static_cast<unsigned char>(glyph[1]) < 0xA0);  // no surrogates
    // A character a terminal draws in two columns or in none would shift the rest of the row.
    char32_t point = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
    for (std::size_t k = 1; k < length; ++k) {
      Check((static_cast<unsigned char>(glyph[k]) & 0xC0) == 0x80);
      point = point << 6 | (static_cast<unsigned char>(glyph[k]) & 0x3F);
    }
    Check(ColumnsOf(point) != Columns::NotOne);
    if (wrap) {
      x = 0;
      LineFeed();
    }
    cells[static_cast<std::size_t>(y) * columns + x] = {glyph, attribute_};
    if (++x == columns) {
      x = columns - 1;
      wrap = true;
    }
    return i + length;
  }

  int attribute_ = -2;  // the terminal's own colours
};

struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  bool More() const { return at < size; }
  int Next() { return at < size ? data[at++] : 0; }
};

// A screen buffer, the renderer drawing it and the emulator showing what it drew, with the
// cells written since the terminal was last adopted.
class Session {
 public:
  explicit Session(Reader& in)
      : bufferSize_{static_cast<std::int16_t>(1 + in.Next() % 16),
                    static_cast<std::int16_t>(1 + in.Next() % 10)},
        terminalSize_{static_cast<std::int16_t>(1 + in.Next() % 20),
                      static_cast<std::int16_t>(1 + in.Next() % 12)},
        cells_(static_cast<std::size_t>(bufferSize_.x) * bufferSize_.y, CharCell{u' ', 0x07}),
        window_{0, 0, static_cast<std::int16_t>(bufferSize_.x - 1),
                static_cast<std::int16_t>(bufferSize_.y - 1)},
        renderer_(terminalSize_, {}),
        emulator_(terminalSize_.x, terminalSize_.y),
        written_(cells_.size(), false) {}

  // One step of what the input asks for.
  void Step(Reader& in) {
    switch (in.Next() % 8) {
      case 0:
        WriteCell(in);
        break;
      case 1:
        ScrollUp(in);
        break;
      case 2:
        Render();
        break;
      case 3:
        cursor_ = {static_cast<std::int16_t>(in.Next() % bufferSize_.x),
                   static_cast<std::int16_t>(in.Next() % bufferSize_.y)};
        cursorInfo_ = {static_cast<std::uint32_t>(1 + in.Next() % 100), in.Next() % 2 == 0};
        break;
      case 4:
        terminalSize_ = {static_cast<std::int16_t>(1 + in.Next() % 20),
                         static_cast<std::int16_t>(1 + in.Next() % 12)};
        renderer_.Resize(terminalSize_);
        emulator_.Resize(terminalSize_.x, terminalSize_.y);
        adopted_ = false;
        break;
      case 5:
        MoveWindow(in);
        break;
      case 6:
        title_.clear();
        for (int n = in.Next() % 8; n > 0; --n)
          title_.push_back(static_cast<char16_t>(in.Next() | in.Next() << 8));
        break;
      default:
        Readopt(in);
        break;
    }
  }

  // Draws, and checks what the emulator shows.
  void Render() {
    std::string out;
    renderer_.Render(View(), out);
    emulator_.Replay(out);
    const int visibleColumns = std::min<int>(window_.right - window_.left + 1, terminalSize_.x);
    const int visibleRows = std::min<int>(window_.bottom - window_.top + 1, terminalSize_.y);
    for (int row = 0; row < visibleRows; ++row) {
      for (int column = 0; column < visibleColumns; ++column) {
        const std::size_t at =
            static_cast<std::size_t>(window_.top + row) * bufferSize_.x + window_.left + column;
        const CharCell& cell = cells_[at];
        const auto& shown =
            emulator_.cells[static_cast<std::size_t>(row) * terminalSize_.x + column];
        const bool same =
            ShowsCell(shown.glyph, cell.character) && shown.attribute == (cell.attributes & 0xFF);
        // After Adopt, only cells the program wrote must be drawn; the rest may keep the old
        // content.
        const bool mustBeDrawn = !adopted_ || written_[at];
        Check(same || (!mustBeDrawn && shown.glyph == "#"));
      }
    }
    const int cx = cursor_.x - window_.left;
    const int cy = cursor_.y - window_.top;
    const bool inside = cx >= 0 && cx < visibleColumns && cy >= 0 && cy < visibleRows;
    if (inside) Check(emulator_.x == cx && emulator_.y == cy && !emulator_.wrap);
    Check(emulator_.cursorShown == (inside && cursorInfo_.visible));
  }

 private:
  TerminalView View() const {
    return {cells_.data(), bufferSize_, window_, cursor_, cursorInfo_, title_};
  }

  void WriteCell(Reader& in) {
    const int x = in.Next() % bufferSize_.x;
    const int y = in.Next() % bufferSize_.y;
    const auto unit = static_cast<char16_t>(in.Next() | in.Next() << 8);
    cells_[static_cast<std::size_t>(y) * bufferSize_.x + x] = {
        unit, static_cast<std::uint16_t>(in.Next())};
    written_[static_cast<std::size_t>(y) * bufferSize_.x + x] = true;
    const auto at = static_cast<std::int16_t>(x);
    const auto row = static_cast<std::int16_t>(y);
    renderer_.NoteChanged(window_, {at, row, at, row});
  }

  // The whole buffer scrolls up, as the console front end scrolls it.
  void ScrollUp(Reader& in) {
    const int k = 1 + in.Next() % 3;
    if (k >= bufferSize_.y) return;
    const auto fill = static_cast<std::uint16_t>(in.Next());
    cells_.erase(cells_.begin(), cells_.begin() + k * bufferSize_.x);
    cells_.resize(static_cast<std::size_t>(bufferSize_.x) * bufferSize_.y, CharCell{u' ', fill});
    written_.erase(written_.begin(), written_.begin() + k * bufferSize_.x);
    written_.resize(cells_.size(), true);
    renderer_.NoteScrolled(k);
  }

  void MoveWindow(Reader& in) {
    const int left = in.Next() % bufferSize_.x;
    const int top = in.Next() % bufferSize_.y;
    window_ = {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
               static_cast<std::int16_t>(left + in.Next() % (bufferSize_.x - left)),
               static_cast<std::int16_t>(top + in.Next() % (bufferSize_.y - top))};
    renderer_.RequestFullRedraw();
    adopted_ = false;
  }

  // Starts over on a terminal that shows something else.
  void Readopt(Reader& in) {
    const Coord at{static_cast<std::int16_t>(in.Next() % terminalSize_.x),
                   static_cast<std::int16_t>(in.Next() % terminalSize_.y)};
    std::string out;
    renderer_.Render(View(), out);
    emulator_.Replay(out);
    renderer_.Adopt(View(), true, at);
    emulator_.ShowOldContent(at.x, at.y);
    adopted_ = true;
    written_.assign(written_.size(), false);
  }

  Coord bufferSize_;
  Coord terminalSize_;
  std::vector<CharCell> cells_;
  SmallRect window_;
  Coord cursor_;
  CursorInfo cursorInfo_{25, true};
  std::u16string title_;
  TerminalRenderer renderer_;
  Emulator emulator_;
  bool adopted_ = false;
  std::vector<bool> written_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in{data, size};
  Session session(in);
  while (in.More())
    session.Step(in);
  session.Render();
  return 0;
}
