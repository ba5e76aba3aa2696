// The converter on arbitrary bytes as cty data: no crash, and whatever it takes becomes a
// Prefix.txt the program's loader reads whole: CR LF lines of eight tab-separated columns (the
// header may end with the version's column), no other control byte, within the loader's bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "convert_command/cty_convert.h"
#include "lookup/prefix_entity.h"
#include "lookup/prefix_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  std::string output;
  std::string error;
  if (!quorvane::ConvertCty(input, output, error)) {
    Check(!error.empty() && output.empty());
    return 0;
  }
  Check(output.size() <= quorvane::kMaxPrefixFileBytes);
  Check(output.ends_with("\r\n"));
  std::string_view rest = output;
  bool header = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    Check(end != std::string_view::npos);
    const std::string_view line = rest.substr(0, end);
    Check(line.size() + 2 <= quorvane::kMaxPrefixLineBytes);
    std::size_t tabs = 0;
    for (const char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte == '\t') {
        ++tabs;
        continue;
      }
      // Windows-1252 text without controls: neither C0, DEL nor the C1 range.
      Check(byte >= 0x20 && byte != 0x7F && (byte < 0x80 || byte >= 0xA0));
    }
    Check(tabs == static_cast<std::size_t>(quorvane::kPrefixFileColumns) - 1 ||
          (header && tabs == static_cast<std::size_t>(quorvane::kPrefixFileColumns)));
    header = false;
    rest.remove_prefix(end + 2);
  }
  return 0;
}
