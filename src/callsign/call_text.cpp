#include "callsign/call_text.h"

namespace quorvane {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string CallText(std::string_view bytes) {
  while (!bytes.empty() && IsBlank(bytes.front()))
    bytes.remove_prefix(1);
  while (!bytes.empty() && IsBlank(bytes.back()))
    bytes.remove_suffix(1);
  std::string call(bytes);
  for (char& c : call) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte >= 0x7F || c == '<') return {};
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return call;
}

}  // namespace quorvane
