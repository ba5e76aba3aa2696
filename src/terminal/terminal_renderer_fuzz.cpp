// Arbitrary screens, scrolls, cursor moves, titles and terminal sizes through the renderer,
// with a small terminal emulator replaying what it sends. After every update the emulator must
// show exactly the visible part of the buffer, with the cursor where the console has it, and
// the bytes must hold nothing but the sequences the renderer documents: no cell or title can
// smuggle a control through. What a cell should look like, and how many columns a character
// takes, the emulator decides from its own small table, never by asking the code under test.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in{data, size};
  Coord bufferSize{static_cast<std::int16_t>(1 + in.Next() % 16),
                   static_cast<std::int16_t>(1 + in.Next() % 10)};
  Coord terminalSize{static_cast<std::int16_t>(1 + in.Next() % 20),
                     static_cast<std::int16_t>(1 + in.Next() % 12)};
  std::vector<CharCell> cells(static_cast<std::size_t>(bufferSize.x) * bufferSize.y,
                              CharCell{u' ', 0x07});
  SmallRect window{0, 0, static_cast<std::int16_t>(bufferSize.x - 1),
                   static_cast<std::int16_t>(bufferSize.y - 1)};
  Coord cursor;
  CursorInfo cursorInfo{25, true};
  std::u16string title;
  TerminalRenderer renderer(terminalSize, {});
  Emulator emulator(terminalSize.x, terminalSize.y);
  // After Adopt, only cells the program wrote must be drawn; the rest may keep the old content.
  bool adopted = false;
  std::vector<bool> written(cells.size(), false);

  auto render = [&] {
    std::string out;
    const TerminalView view{cells.data(), bufferSize, window, cursor, cursorInfo, title};
    renderer.Render(view, out);
    emulator.Replay(out);
    const int visibleColumns = std::min<int>(window.right - window.left + 1, terminalSize.x);
    const int visibleRows = std::min<int>(window.bottom - window.top + 1, terminalSize.y);
    for (int row = 0; row < visibleRows; ++row) {
      for (int column = 0; column < visibleColumns; ++column) {
        const CharCell& cell =
            cells[static_cast<std::size_t>(window.top + row) * bufferSize.x + window.left + column];
        const auto& shown = emulator.cells[static_cast<std::size_t>(row) * terminalSize.x + column];
        const bool same =
            ShowsCell(shown.glyph, cell.character) && shown.attribute == (cell.attributes & 0xFF);
        const bool mustBeDrawn =
            !adopted || written[static_cast<std::size_t>(window.top + row) * bufferSize.x +
                                window.left + column];
        Check(same || (!mustBeDrawn && shown.glyph == "#"));
      }
    }
    const int cx = cursor.x - window.left;
    const int cy = cursor.y - window.top;
    const bool inside = cx >= 0 && cx < visibleColumns && cy >= 0 && cy < visibleRows;
    if (inside) Check(emulator.x == cx && emulator.y == cy && !emulator.wrap);
    Check(emulator.cursorShown == (inside && cursorInfo.visible));
  };

  while (in.More()) {
    switch (in.Next() % 8) {
      case 0: {  // a cell
        const int x = in.Next() % bufferSize.x;
        const int y = in.Next() % bufferSize.y;
        const auto unit = static_cast<char16_t>(in.Next() | in.Next() << 8);
        cells[static_cast<std::size_t>(y) * bufferSize.x + x] = {
            unit, static_cast<std::uint16_t>(in.Next())};
        written[static_cast<std::size_t>(y) * bufferSize.x + x] = true;
        const auto at = static_cast<std::int16_t>(x);
        const auto row = static_cast<std::int16_t>(y);
        renderer.NoteChanged(window, {at, row, at, row});
        break;
      }
      case 1: {  // the whole buffer scrolls up, as the console front end scrolls it
        const int k = 1 + in.Next() % 3;
        if (k >= bufferSize.y) break;
        const auto fill = static_cast<std::uint16_t>(in.Next());
        cells.erase(cells.begin(), cells.begin() + k * bufferSize.x);
        cells.resize(static_cast<std::size_t>(bufferSize.x) * bufferSize.y, CharCell{u' ', fill});
        written.erase(written.begin(), written.begin() + k * bufferSize.x);
        written.resize(cells.size(), true);
        renderer.NoteScrolled(k);
        break;
      }
      case 2:
        render();
        break;
      case 3:
        cursor = {static_cast<std::int16_t>(in.Next() % bufferSize.x),
                  static_cast<std::int16_t>(in.Next() % bufferSize.y)};
        cursorInfo = {static_cast<std::uint32_t>(1 + in.Next() % 100), in.Next() % 2 == 0};
        break;
      case 4:
        terminalSize = {static_cast<std::int16_t>(1 + in.Next() % 20),
                        static_cast<std::int16_t>(1 + in.Next() % 12)};
        renderer.Resize(terminalSize);
        emulator.Resize(terminalSize.x, terminalSize.y);
        adopted = false;
        break;
      case 5: {
        const int left = in.Next() % bufferSize.x;
        const int top = in.Next() % bufferSize.y;
        window = {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                  static_cast<std::int16_t>(left + in.Next() % (bufferSize.x - left)),
                  static_cast<std::int16_t>(top + in.Next() % (bufferSize.y - top))};
        renderer.RequestFullRedraw();
        adopted = false;
        break;
      }
      case 6: {
        title.clear();
        for (int n = in.Next() % 8; n > 0; --n) {
          title.push_back(static_cast<char16_t>(in.Next() | in.Next() << 8));
        }
        break;
      }
      default: {  // start over on a terminal that shows something else
        const Coord at{static_cast<std::int16_t>(in.Next() % terminalSize.x),
                       static_cast<std::int16_t>(in.Next() % terminalSize.y)};
        std::string out;
        renderer.Render({cells.data(), bufferSize, window, cursor, cursorInfo, title}, out);
        emulator.Replay(out);
        renderer.Adopt({cells.data(), bufferSize, window, cursor, cursorInfo, title}, true, at);
        emulator.ShowOldContent(at.x, at.y);
        adopted = true;
        written.assign(written.size(), false);
        break;
      }
    }
  }
  render();
  return 0;
}
