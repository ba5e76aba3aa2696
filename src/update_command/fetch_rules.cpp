#include "update_command/fetch_rules.h"

#include <cctype>

namespace quorvane {

bool Older(std::string_view fresh, std::string_view installed) {
  if (installed.empty()) return false;
  if (fresh.empty()) return true;
  return fresh < installed;
}

bool LooksLikeWebPage(std::string_view contentType, std::string_view body) {
  if (contentType.find("html") != std::string_view::npos) return true;
  const std::size_t first = body.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || body[first] != '<') return false;
  const std::string_view start = body.substr(first);
  return !start.starts_with("<?xml") && !start.starts_with("<clublog");
}

std::string WithKey(const std::string& url, const std::string& key) {
  std::string escaped;
  for (const unsigned char c : key) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 15];
    }
  }
  return url + (url.find('?') == std::string::npos ? "?" : "&") + "api=" + escaped;
}

std::string ShownUrl(const std::string& url) {
  return url.substr(0, url.find_first_of("?#"));
}

}  // namespace quorvane
