// The system's ANSI code page, through the system's own conversions.
#include <windows.h>

#include "platform/codepage.h"

namespace quorvane::platform {

std::u16string AnsiToWide(std::string_view text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return {};
  std::u16string wide(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text.data(), static_cast<int>(text.size()),
                      reinterpret_cast<wchar_t*>(wide.data()), length);
  return wide;
}

std::string WideToAnsi(std::u16string_view text) {
  if (text.empty()) return {};
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  const int unitCount = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, units, unitCount, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string ansi(static_cast<std::size_t>(length), '\0');
  if (WideCharToMultiByte(CP_ACP, 0, units, unitCount, ansi.data(), length, nullptr, nullptr) !=
      length) {
    return {};
  }
  return ansi;
}

}  // namespace quorvane::platform
