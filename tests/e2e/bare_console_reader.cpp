// The floor of a Windows console program's paste: it takes key records one by one with
// ReadConsoleInputW, which waits inside the system, and at Enter writes one answer line. It does
// nothing else (no echo, no look-up), so the time from a paste to its answer is what the console
// itself costs. paste_bench.py runs it beside the program.
//
//   Enter prefix:            at start and after every answer
//   Answer 1: JA1XYZ (9 characters)    numbered, so that each differs from the one before
//
// An empty line ends it.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

void Write(HANDLE output, const std::string& text) {
  DWORD written = 0;
  WriteConsoleA(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

int main() {
  const HANDLE input =
      CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  const HANDLE output =
      CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (input == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE) {
    std::fputs("bare_console_reader: no console\n", stderr);
    return 1;
  }
  // Raw keys, as the program reads them.
  SetConsoleMode(input, 0);
  Write(output, "Enter prefix: ");
  std::string line;
  int answers = 0;
  for (;;) {
    INPUT_RECORD record{};
    DWORD read = 0;
    if (!ReadConsoleInputW(input, &record, 1, &read)) return 1;
    if (read != 1 || record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
    const WCHAR c = record.Event.KeyEvent.uChar.UnicodeChar;
    if (c == 13) {
      if (line.empty()) return 0;
      const std::size_t end = line.find_first_of(",/");
      Write(output, "\r\nAnswer " + std::to_string(++answers) + ": " + line.substr(0, end) + " (" +
                        std::to_string(line.size()) + " characters)\r\nEnter prefix: ");
      line.clear();
    } else if (c >= 32 && c < 127) {
      line.push_back(static_cast<char>(c));
    }
  }
}
