// The standard handles through the file calls. When a handle is a console, text goes through
// the console's UTF-16 calls instead, since a console reads and shows bytes in its own OEM
// code page, not in the ANSI code page the program's texts are in.
#include <windows.h>

#include "platform/codepage.h"
#include "platform/standard_streams.h"
#include "platform/win32/system_message.h"

namespace quorvane::platform {

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

void PrepareStandardStreams() {}

bool StandardInputIsTerminal() {
  return GetFileType(GetStdHandle(STD_INPUT_HANDLE)) == FILE_TYPE_CHAR;
}

bool StandardErrorIsTerminal() {
  return GetFileType(GetStdHandle(STD_ERROR_HANDLE)) == FILE_TYPE_CHAR;
}

bool StandardInputMayWait() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  switch (GetFileType(input)) {
    case FILE_TYPE_DISK:
      return false;
    case FILE_TYPE_PIPE: {
      DWORD available = 0;
      return PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr) == 0 || available == 0;
    }
    default:
      return true;
  }
}

std::ptrdiff_t ReadStandardInput(char* buffer, std::size_t size, std::string& error) {
  // Ctrl+Z typed at a console ends the input for good, as it does for other console programs.
  static bool consoleInputEnded = false;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (IsConsole(input)) {
    if (consoleInputEnded) return 0;
    // At most a third of the room in UTF-16 units, so that their ANSI form always fits.
    std::u16string units(size / 3 > 0 ? size / 3 : 1, u'\0');
    DWORD read = 0;
    if (!ReadConsoleW(input, units.data(), static_cast<DWORD>(units.size()), &read, nullptr)) {
      error = SystemMessage(GetLastError());
      return -1;
    }
    units.resize(read);
    const std::size_t end = units.find(u'\x1A');
    if (end != std::u16string::npos) {
      units.resize(end);
      consoleInputEnded = true;
    }
    const std::string ansi = WideToAnsi(units);
    ansi.copy(buffer, ansi.size() < size ? ansi.size() : size);
    return static_cast<std::ptrdiff_t>(ansi.size() < size ? ansi.size() : size);
  }
  DWORD read = 0;
  if (!ReadFile(input, buffer, static_cast<DWORD>(size), &read, nullptr)) {
    const DWORD code = GetLastError();
    if (code == ERROR_BROKEN_PIPE) return 0;  // the writer has closed its end
    error = SystemMessage(code);
    return -1;
  }
  return static_cast<std::ptrdiff_t>(read);
}

bool WriteStandardStream(StandardStream stream, std::string_view bytes, std::string& error) {
  const HANDLE handle =
      GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (IsConsole(handle)) {
    const std::u16string units = AnsiToWide(bytes);
    std::u16string_view rest = units;
    while (!rest.empty()) {
      DWORD written = 0;
      if (!WriteConsoleW(handle, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) ||
          written == 0) {
        error = SystemMessage(GetLastError());
        return false;
      }
      rest.remove_prefix(written);
    }
    return true;
  }
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written == 0) {
      const DWORD code = GetLastError();
      // The reader of the output has gone (`... | head`): end quietly, with the status a POSIX
      // shell would report for the same. Windows says "the pipe is being closed", Wine "pipe
      // not connected".
      if (stream == StandardStream::Output &&
          (code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED))
        ExitProcess(141);
      error = SystemMessage(code);
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace quorvane::platform
