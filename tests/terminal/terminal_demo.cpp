// A small program on the POSIX console host for the tmux test: it draws all sixteen colours,
// a row of cells holding escape sequences, and a prompt where a line can be typed and edited;
// keys that give no character, and Alt + key, are shown by their scan code. q on an empty line ends
// it. With QUORVANE_DEMO_PID_FILE set it writes its process id there, so the test can signal it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/posix/posix_console_host.h"
#include "platform/process.h"

namespace {

using namespace quorvane::platform;

class Demo {
 public:
  explicit Demo(PosixConsoleHost& consoleHost) : host(consoleHost), screen(host.ScreenHandle()) {}

  void Write(Coord at, std::u16string_view text, std::uint16_t attribute) {
    std::vector<CharCell> cells;
    for (char16_t c : text)
      cells.push_back({c, attribute});
    SmallRect region{at.x, at.y, static_cast<std::int16_t>(at.x + cells.size() - 1), at.y};
    host.WriteOutput(screen, cells.data(), {static_cast<std::int16_t>(cells.size()), 1}, {0, 0},
                     region);
  }

  void Run() {
    host.SetTitle(u"Terminal demo");
    ScreenBufferInfo info;
    host.GetScreenBufferInfo(screen, info);
    std::uint32_t written = 0;
    const auto cells = static_cast<std::uint32_t>(info.size.x * info.size.y);
    host.FillOutputCharacter(screen, ' ', cells, {0, 0}, written);
    host.FillOutputAttribute(screen, 0x0F, cells, {0, 0}, written);

    Write({0, 0}, u"Colours:", 0x0F);
    for (int i = 0; i < 16; ++i) {
      const auto colour = static_cast<std::uint16_t>(i);
      const std::u16string digit(1, u"0123456789ABCDEF"[i]);
      Write({static_cast<std::int16_t>(10 + i), 0}, digit, colour);  // foreground i on black
      Write({static_cast<std::int16_t>(30 + i), 0}, digit,
            static_cast<std::uint16_t>(colour << 4 | (15 - colour)));  // background i
    }
    // What a data file could hold: it must show as cells, not act on the terminal.
    Write({0, 2}, u"Data:", 0x0F);
    Write({10, 2},
          u"\x1b]2;pwned\a\x1b[31mX\x9b"
          u"2J\x4e00|",
          0x0F);

    Write({0, 4}, u"Line: ", 0x0A);
    host.SetCursorPosition(screen, {6, 4});
    std::u16string line;
    for (;;) {
      const InputRecord key = NextKey();
      if (key.character == u'\r') {
        Write({0, 5}, u"You typed: " + line, 0x0F);
        if (line == u"q") return;
        Write({6, 4}, std::u16string(line.size(), u' '), 0x0A);
        line.clear();
        host.SetCursorPosition(screen, {6, 4});
      } else if (key.character == u'\b') {
        if (!line.empty()) {
          line.pop_back();
          Write({static_cast<std::int16_t>(6 + line.size()), 4}, u" ", 0x0A);
          host.SetCursorPosition(screen, {static_cast<std::int16_t>(6 + line.size()), 4});
        }
      } else if (key.character >= 0x20 &&
                 !(key.controlKeyState & (kLeftAltPressed | kRightAltPressed))) {
        Write({static_cast<std::int16_t>(6 + line.size()), 4}, std::u16string(1, key.character),
              0x0A);
        line.push_back(key.character);
        host.SetCursorPosition(screen, {static_cast<std::int16_t>(6 + line.size()), 4});
      } else {
        char text[48];
        std::snprintf(text, sizeof text, "Key: scan %02X char %02X state %04X ",
                      key.virtualScanCode, static_cast<unsigned>(key.character),
                      static_cast<unsigned>(key.controlKeyState));
        const std::string shown = text;
        Write({0, 6}, std::u16string(shown.begin(), shown.end()), 0x0E);
      }
    }
  }

 private:
  // The next key press, waiting the way the program does: a look, then a short sleep.
  InputRecord NextKey() {
    for (;;) {
      InputRecord record;
      std::uint32_t count = 0;
      if (host.PeekInput(host.InputHandle(), record, count) && count == 1) {
        host.ReadInput(host.InputHandle(), record, count);
        if (record.eventType == InputEventType::Key && record.keyDown) return record;
      } else {
        host.Sleep(1);
      }
    }
  }

  PosixConsoleHost& host;
  ConsoleHandle screen;
};

}  // namespace

int main() {
  if (const char* pidFile = std::getenv("QUORVANE_DEMO_PID_FILE")) {
    if (FILE* f = std::fopen(pidFile, "w")) {
      std::fprintf(f, "%d\n", static_cast<int>(::getpid()));
      std::fclose(f);
    }
  }
  std::string failure;
  std::unique_ptr<PosixConsoleHost> host = PosixConsoleHost::Open(failure);
  if (!host) {
    std::fprintf(stderr, "terminal_demo: %s\n", failure.c_str());
    return 255;
  }
  Demo(*host).Run();
  // Below the demo's rows, so the shell carries on there.
  host->SetCursorPosition(host->ScreenHandle(), {0, 8});
  ExitProcess(0);
}
