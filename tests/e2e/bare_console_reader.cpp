// The floor of a Windows console program's paste: it takes key records one by one with
// ReadConsoleInputW, which waits inside the system, and at Enter writes one answer line. It does
// nothing else (no echo, no look-up), so the time from a paste to its answer is what the console
// itself costs. paste_bench.py runs it beside the program.
//
//   Enter prefix:            at start and after every answer
//   Answer 1: JA1XYZ (9 characters)    numbered, so that each differs from the one before
//
// With --echo it also makes the console calls that the program makes for each key, and nothing
// more: every record is looked at (PeekConsoleInputW) before it is read, and every character
// typed is echoed in its cell (GetConsoleScreenBufferInfo, WriteConsoleOutputW of that one cell,
// SetConsoleCursorPosition). The screen is cleared at the start and each answer is written at its
// top, so that the echo of a 1,000-character entry never has to scroll. The time above this
// floor is what the program does between the calls.
//
// An empty line ends it.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Write(HANDLE output, const std::string& text) {
  DWORD written = 0;
  WriteConsoleA(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// The program's echo of one character: the cursor read, the cell written, the cursor moved on
// (to the next row's start at the end of a row).
void Echo(HANDLE output, WCHAR c) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output, &info)) return;
  CHAR_INFO cell{};
  cell.Char.UnicodeChar = c;
  cell.Attributes = info.wAttributes;
  const COORD at = info.dwCursorPosition;
  SMALL_RECT region{at.X, at.Y, at.X, at.Y};
  WriteConsoleOutputW(output, &cell, {1, 1}, {0, 0}, &region);
  COORD next{static_cast<SHORT>(at.X + 1), at.Y};
  if (next.X == info.dwSize.X) next = {0, static_cast<SHORT>(at.Y + 1)};
  SetConsoleCursorPosition(output, next);
}

void ClearScreen(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output, &info)) return;
  DWORD written = 0;
  FillConsoleOutputCharacterA(output, ' ', static_cast<DWORD>(info.dwSize.X * info.dwSize.Y),
                              {0, 0}, &written);
}

// One record, as the program takes it: looked at first when echoing (when nothing is queued
// yet, the read waits for it).
bool NextRecord(HANDLE input, bool echo, INPUT_RECORD& record) {
  DWORD read = 0;
  if (echo) PeekConsoleInputW(input, &record, 1, &read);
  return ReadConsoleInputW(input, &record, 1, &read) && read == 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool echo = argc > 1 && std::strcmp(argv[1], "--echo") == 0;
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
  if (echo) {
    ClearScreen(output);
    SetConsoleCursorPosition(output, {0, 0});
  }
  Write(output, "Enter prefix: ");
  std::string line;
  int answers = 0;
  for (;;) {
    INPUT_RECORD record{};
    if (!NextRecord(input, echo, record)) return 1;
    if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
    const WCHAR c = record.Event.KeyEvent.uChar.UnicodeChar;
    if (c == 13) {
      if (line.empty()) return 0;
      if (echo) SetConsoleCursorPosition(output, {0, 0});
      const std::size_t end = line.find_first_of(",/");
      Write(output, "\r\nAnswer " + std::to_string(++answers) + ": " + line.substr(0, end) + " (" +
                        std::to_string(line.size()) + " characters)\r\nEnter prefix: ");
      line.clear();
    } else if (c >= 32 && c < 127) {
      line.push_back(static_cast<char>(c));
      if (echo) Echo(output, c);
    }
  }
}
