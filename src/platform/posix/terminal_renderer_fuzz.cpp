// Arbitrary screens, scrolls, cursor moves, titles and terminal sizes through the renderer,
// with a small terminal emulator replaying what it sends. After every update the emulator must
// show exactly the visible part of the buffer, with the cursor where the console has it, and
// the bytes must hold nothing but the sequences the renderer documents: no cell or title can
// smuggle a control through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/posix/terminal_glyph.h"
#include "platform/posix/terminal_renderer.h"

namespace {

using namespace quorvane::platform;

[[noreturn]] void Fail() {
  std::abort();
}
void Check(bool condition) {
  if (!condition) Fail();
}

int ConsoleColour(int sgr) {  // SGR 0-7 back to the console's bits
  return ((sgr & 1) << 2) | (sgr & 2) | ((sgr & 4) >> 2);
}

// Just enough of a VT100 for what the renderer sends; anything else fails.
class Emulator {
 public:
  Emulator(int columns, int rows) { Resize(columns, rows); }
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
            attribute = -2;
          } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) {
            attribute =
                (attribute < 0 ? 0 : attribute & 0xF0) | ConsoleColour(p % 10) | (p >= 90 ? 8 : 0);
          } else {
            Check((p >= 40 && p <= 47) || (p >= 100 && p <= 107));
            attribute = (attribute < 0 ? 0 : attribute & 0x0F) |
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
    if (wrap) {
      x = 0;
      LineFeed();
    }
    cells[static_cast<std::size_t>(y) * columns + x] = {glyph, attribute};
    if (++x == columns) {
      x = columns - 1;
      wrap = true;
    }
    return i + length;
  }

  int attribute = -2;  // the terminal's own colours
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
        std::string glyph;
        AppendCellGlyph(glyph, cell.character);
        const auto& shown = emulator.cells[static_cast<std::size_t>(row) * terminalSize.x + column];
        const bool same = shown.glyph == glyph && shown.attribute == (cell.attributes & 0xFF);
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
