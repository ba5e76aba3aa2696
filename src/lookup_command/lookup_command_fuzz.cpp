// quorvane-lookup's whole input path at once: a small data file and the entries, from standard
// input or as arguments, in any of its modes. Whatever they hold, every answer line has exactly
// the columns promised for it and no byte of a control character, and no message carries one.
//
// Input: a byte of options (bit 0 --fields, bit 1 --cty, bit 2 entries as arguments, the rest
// the read size), a byte giving the data's length, the data, then the entries.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/command_text.h"
#include "lookup_command/lookup_command.h"
#include "testing/memory_streams.h"

namespace {

const std::string& DataPath() {
  static const std::string path = [] {
    char name[] = "/tmp/quorvane-lookup-fuzz-XXXXXX.csv";
    const int descriptor = mkstemps(name, 4);
    if (descriptor < 0) std::abort();
    close(descriptor);
    std::atexit([] { std::remove(DataPath().c_str()); });
    return std::string(name);
  }();
  return path;
}

void WriteData(std::string_view data) {
  std::FILE* file = std::fopen(DataPath().c_str(), "wb");
  if (file == nullptr) std::abort();
  if (std::fwrite(data.data(), 1, data.size(), file) != data.size()) std::abort();
  std::fclose(file);
}

bool IsControlByteAt(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte < 0x20 || byte == 0x7F) return true;
  return byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

// Every line ends with LF; between, tabs only where they part columns.
void CheckLines(std::string_view text, bool cty, bool fields, bool answers) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) std::abort();
    const std::string_view line = text.substr(0, end);
    std::size_t columns = 1;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\t' && answers) {
        ++columns;
      } else if (IsControlByteAt(line, i)) {
        std::abort();
      }
    }
    if (answers) {
      // An entity's own prefix list may end with the same words: only a line of two columns
      // is the answer "not found".
      const bool notFound = columns == 2 && line.ends_with(" Prefix not found.");
      const std::size_t promised = cty ? (fields ? 10 : 2) : (fields && !notFound ? 9 : 2);
      if (columns != promised) std::abort();
    }
    text.remove_prefix(end + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t options = bytes[0];
  const std::string_view rest(reinterpret_cast<const char*>(bytes) + 2, size - 2);
  const std::size_t dataSize = std::min<std::size_t>(bytes[1] * 4u, rest.size());
  const bool fields = (options & 1) != 0;
  const bool cty = (options & 2) != 0;
  const bool asArguments = (options & 4) != 0;
  WriteData(rest.substr(0, dataSize));
  const std::string_view entries = rest.substr(dataSize);

  std::vector<std::string> arguments = {cty ? "--cty" : "--data", DataPath()};
  if (fields) arguments.push_back("--fields");
  arguments.push_back("--");
  quorvane::MemoryStreams streams;
  streams.chunkSize = (options >> 3) + 1u;
  if (asArguments) {
    // Arguments cannot hold NUL: it parts them.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= entries.size(); ++i) {
      if (i == entries.size() || entries[i] == '\0') {
        arguments.emplace_back(entries.substr(start, i - start));
        start = i + 1;
      }
    }
  } else {
    streams.input = entries;
  }
  const int exitCode = quorvane::RunLookupCommand(arguments, streams, {});
  if (exitCode != quorvane::command_line::kExitOk &&
      exitCode != quorvane::command_line::kExitFailure)
    std::abort();
  CheckLines(streams.output, cty, fields, true);
  CheckLines(streams.errors, cty, fields, false);
  return 0;
}
