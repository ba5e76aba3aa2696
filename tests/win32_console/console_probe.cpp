// Drives the Windows console host through the real console calls, so that a test can read back
// from a terminal what each call did: resizing (through the console screen, as the program
// does it), cells and their colours, fills, scrolling, clipping, the title, the cursor and the
// key queue. Every report is written into cells as well, so the screen alone tells it all.
//
// Screen, once set up at 60 x 25:
//   row 0   "size W0xH0 -> WxH window L,T-R,B ok=1": the buffer, first grown to 100 x 40, then
//           set to 60 x 25 by SetScreenSize, and whether that succeeded
//   row 1   "0123456789ABCDEF": foreground colours 0..15 on black
//   row 2   "0123456789ABCDEF": background colours 0..15 under white
//   row 3   ten 'x' from column 5, yellow on blue (FillConsoleOutputCharacterA + Attribute)
//   row 4   "window by title T own O": whether FindWindowW and GetConsoleWindow found a window
//   row 5   "fill ...": the cells read back after a fill of twelve '#' from (54, 5), which runs
//           on into row 6 (read back, since Wine's terminal renderer does not redraw a fill
//           that crosses a row end)
//   row 6-7 "scrolled" moved up from row 7 to row 6; row 7 left as '.' in light red
//   row 8   "clip L-R" and the cells of a write that ran past the right edge
//   row 9   "title <what GetConsoleTitleW gives>"
//   row 10  "ready": the checks above can be made; then each key-down record on a row of its
//           own from row 11: "scan SS char CCCC alt A" until Enter, then "done".
// After "done" one more key ends the probe with exit code 0.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "console/console_screen.h"
#include "platform/startup.h"

namespace {

using quorvane::platform::CharCell;
using quorvane::platform::ConsoleHandle;
using quorvane::platform::ConsoleHost;
using quorvane::platform::Coord;
using quorvane::platform::InputEventType;
using quorvane::platform::InputRecord;
using quorvane::platform::ScreenBufferInfo;
using quorvane::platform::SmallRect;

constexpr std::uint16_t kWhiteOnBlack = 0x0F;
constexpr std::uint16_t kScanEnter = 0x1C;

struct Probe {
  ConsoleHost& host;
  ConsoleHandle out;
  ConsoleHandle in;

  // One write of a row segment, the way the console screen writes; gives the region written.
  SmallRect Put(int x, int y, std::u16string_view text, std::uint16_t attributes = kWhiteOnBlack,
                int width = 0) {
    std::vector<CharCell> row;
    for (char16_t c : text)
      row.push_back(CharCell{c, attributes});
    const auto n = static_cast<std::int16_t>(row.size());
    SmallRect region{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                     static_cast<std::int16_t>(x + (width > 0 ? width : n) - 1),
                     static_cast<std::int16_t>(y)};
    host.WriteOutput(out, row.data(), Coord{n, 1}, Coord{0, 0}, region);
    return region;
  }

  void Report(int y, const std::string& text) {
    std::u16string units;
    for (char c : text)
      units += static_cast<char16_t>(static_cast<unsigned char>(c));
    Put(0, y, units);
  }

  // The next key-down record, polling the way the line editor does.
  InputRecord NextKeyDown() {
    for (;;) {
      InputRecord record;
      std::uint32_t count = 0;
      if (host.ReadInput(in, record, count) && count == 1 &&
          record.eventType == InputEventType::Key && record.keyDown) {
        return record;
      }
      if (count == 0) host.Sleep(5);
    }
  }
};

// The probe's texts are ASCII, so each code unit is its own byte.
template <typename Unit>
std::string Narrow(const Unit* units, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i)
    text += static_cast<char>(units[i]);
  return text;
}

std::string Number(int value) {
  return std::to_string(value);
}

std::string KeyReport(const InputRecord& key) {
  const bool alt = (key.controlKeyState & (quorvane::platform::kLeftAltPressed |
                                           quorvane::platform::kRightAltPressed)) != 0;
  char text[64];
  std::snprintf(text, sizeof text, "scan %02X char %04X alt %d", key.virtualScanCode & 0xFFu,
                static_cast<unsigned>(key.character), alt ? 1 : 0);
  return text;
}

}  // namespace

int main() {
  using namespace quorvane;
  platform::ProcessConsole console;
  if (!platform::StartProcessConsole(console)) return 2;
  Probe probe{*console.host, console.output, console.input};
  ConsoleHost& host = *console.host;

  // A larger buffer first, so that the resize has both to shrink the buffer and to set the
  // window.
  host.SetScreenBufferSize(probe.out, Coord{100, 40});
  ScreenBufferInfo before;
  host.GetScreenBufferInfo(probe.out, before);

  // The resize steps and the title go through the console screen, exactly as the program
  // takes them.
  ConsoleScreen screen(host);
  screen.StartConsoleScreen(console.output, console.standardOutput);
  screen.SetWindowCaption("Quorvane console probe");
  const bool resized = screen.SetScreenSize(60, 25, nullptr);
  screen.SetTextColor(15, 0);
  screen.SetCursorVisible(0);
  screen.ClearScreen();

  ScreenBufferInfo after;
  host.GetScreenBufferInfo(probe.out, after);
  probe.Report(0, "size " + Number(before.size.x) + "x" + Number(before.size.y) + " -> " +
                      Number(after.size.x) + "x" + Number(after.size.y) + " window " +
                      Number(after.window.left) + "," + Number(after.window.top) + "-" +
                      Number(after.window.right) + "," + Number(after.window.bottom) +
                      " ok=" + Number(resized ? 1 : 0));

  const std::u16string digits = u"0123456789ABCDEF";
  for (int colour = 0; colour < 16; ++colour) {
    probe.Put(colour, 1, digits.substr(static_cast<std::size_t>(colour), 1),
              static_cast<std::uint16_t>(colour));
    probe.Put(colour, 2, digits.substr(static_cast<std::size_t>(colour), 1),
              static_cast<std::uint16_t>(colour * 16 + 15));
  }

  std::uint32_t written = 0;
  host.FillOutputCharacter(probe.out, 'x', 10, Coord{5, 3}, written);
  host.FillOutputAttribute(probe.out, 0x1E, 10, Coord{5, 3}, written);
  probe.Report(4, "window by title " +
                      Number(host.FindWindowByTitle(u"Quorvane console probe") != 0) + " own " +
                      Number(host.GetConsoleWindow() != 0));
  host.FillOutputCharacter(probe.out, '#', 12, Coord{54, 5}, written);
  wchar_t filled[13] = {};
  DWORD read = 0;
  ReadConsoleOutputCharacterW(reinterpret_cast<HANDLE>(probe.out), filled, 12, COORD{54, 5}, &read);
  probe.Report(5, "fill " + Narrow(filled, read) + " " + Number(static_cast<int>(written)));

  probe.Put(0, 7, u"scrolled");
  const SmallRect source{0, 7, 59, 7};
  host.ScrollScreenBuffer(probe.out, source, nullptr, Coord{0, 6}, CharCell{u'.', 0x0C});

  const SmallRect clipped = probe.Put(57, 8, u"CLIPS");
  probe.Report(8, "clip " + Number(clipped.left) + "-" + Number(clipped.right));

  char16_t title[256] = {};
  const std::uint32_t length = host.GetTitle(title, 256);
  probe.Report(9, "title " + Narrow(title, length < 256 ? length : 255));

  probe.Report(10, "ready");
  host.SetCursorPosition(probe.out, Coord{0, 11});
  int row = 11;
  for (;;) {
    const InputRecord key = probe.NextKeyDown();
    probe.Report(row++, KeyReport(key));
    if ((key.virtualScanCode & 0xFF) == kScanEnter || row == 24) break;
  }
  probe.Report(row, "done");
  probe.NextKeyDown();
  return 0;
}
