// Arbitrary bytes as the data file: the loader must take whatever the file holds, and the
// search must then run over whatever the table got.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "lookup/prefix_loader.h"
#include "lookup/prefix_search.h"
#include "lookup/recording_lookup_output.h"

namespace {

std::string directory;

void RemoveDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
}

// The loader reads Prefix.txt from the current directory: work in a directory of our own.
bool EnterOwnDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) abort();
  directory = pattern;
  atexit(RemoveDirectory);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool entered = EnterOwnDirectory();
  (void)entered;

  std::FILE* file = std::fopen("Prefix.txt", "wb");
  if (file == nullptr) abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) abort();
  std::fclose(file);

  quorvane::PrefixTable table;
  quorvane::SilentOutput output;
  if (!quorvane::LoadPrefixTable(table, output).empty()) abort();

  // A call that the data may well hold, and one cut from the data itself.
  quorvane::SearchPrefix(table, "DL1ABC", output);
  std::string query = quorvane::UpperCase(
      std::string_view(reinterpret_cast<const char*>(data), size < 6 ? size : 6));
  if (query.empty()) query = "K";
  quorvane::SearchPrefix(table, query, output);
  return 0;
}
