// keycodes: shows what the terminal sends for each key and the key records Quorvane makes of
// it, for finding out why a key does not do what it should on some terminal.
//
//   keycodes        then press keys; q, or Ctrl+C twice, ends it.
//
// Each read from the terminal is printed as its bytes, followed by one line per key record
// (releases left out): scan code, virtual-key code, character and the control key state.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/posix/terminal_raw_mode.h"
#include "platform/process.h"
#include "terminal/terminal_key_decoder.h"

namespace {

using quorvane::platform::InputRecord;

void Print(const std::string& line) {
  // Raw mode sends LF as it is: the lines end in CR LF themselves.
  const std::string text = line + "\r\n";
  if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) return;
}

std::string ShowBytes(std::string_view bytes) {
  std::string shown = "bytes:";
  char hex[8];
  for (unsigned char b : bytes) {
    std::snprintf(hex, sizeof hex, " %02X", b);
    shown += hex;
  }
  shown += "   ";
  for (unsigned char b : bytes) {
    if (b == 0x1B) {
      shown += "ESC";
    } else if (b < 0x20 || b == 0x7F) {
      shown += '^';
      shown += static_cast<char>(b ^ 0x40);
    } else {
      shown += static_cast<char>(b);
    }
  }
  return shown;
}

std::string ShowRecord(const InputRecord& r) {
  using namespace quorvane::platform;
  char text[96];
  std::snprintf(text, sizeof text, "  key  scan %02X  vk %02X  char U+%04X", r.virtualScanCode,
                r.virtualKeyCode, static_cast<unsigned>(r.character));
  std::string shown = text;
  if (r.character >= 0x20 && r.character < 0x7F) {
    shown += " '";
    shown += static_cast<char>(r.character);
    shown += "'";
  }
  const struct {
    std::uint32_t flag;
    const char* name;
  } flags[] = {{kShiftPressed, "Shift"},         {kLeftCtrlPressed, "LeftCtrl"},
               {kRightCtrlPressed, "RightCtrl"}, {kLeftAltPressed, "LeftAlt"},
               {kRightAltPressed, "RightAlt"},   {kEnhancedKey, "Enhanced"}};
  for (const auto& f : flags) {
    if (r.controlKeyState & f.flag) shown += std::string("  ") + f.name;
  }
  return shown;
}

}  // namespace

int main() {
  using namespace quorvane::platform;
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "keycodes: run it in a terminal\n");
    return 255;
  }
  if (!TerminalRawMode::Enter(STDIN_FILENO, STDOUT_FILENO)) {
    std::fprintf(stderr, "keycodes: cannot put the terminal in raw mode\n");
    return 255;
  }
  Print("Press keys; q or Ctrl+C twice ends.");

  TerminalKeyDecoder decoder;
  auto lastLook = std::chrono::steady_clock::now();
  int ctrlCs = 0;
  for (;;) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    ::poll(&in, 1, decoder.Holding() ? 10 : 1000);
    const auto now = std::chrono::steady_clock::now();
    char bytes[256];
    const ssize_t n = (in.revents & POLLIN) ? ::read(STDIN_FILENO, bytes, sizeof bytes) : 0;
    if (n > 0) {
      Print(ShowBytes(std::string_view(bytes, static_cast<std::size_t>(n))));
      decoder.Feed(std::string_view(bytes, static_cast<std::size_t>(n)));
      lastLook = now;
    } else if (in.revents & (POLLHUP | POLLERR)) {
      break;
    } else {
      const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastLook);
      decoder.Pause(static_cast<std::uint32_t>(quiet.count()));
      lastLook += quiet;
    }
    for (; decoder.HasRecord(); decoder.PopRecord()) {
      const InputRecord& record = decoder.FrontRecord();
      if (!record.keyDown) continue;
      Print(ShowRecord(record));
      if (record.character == u'q' && record.controlKeyState == 0) ExitProcess(0);
      ctrlCs = record.character == 3 ? ctrlCs + 1 : 0;
      if (ctrlCs == 2) ExitProcess(0);
    }
  }
  ExitProcess(0);
}
