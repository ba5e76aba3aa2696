#include "lookup_command/data_versions.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "cty/cty_file.h"
#include "lookup/prefix_file.h"

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "unknown"
#endif

namespace quorvane {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The header line of the first Prefix.txt that opens; false when none does.
bool FirstPrefixFile(const std::vector<std::string>& candidates, std::string& found,
                     std::string& header) {
  for (const std::string& path : candidates) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) continue;
    char line[4096];
    header = std::fgets(line, sizeof line, file.get()) != nullptr ? line : "";
    found = path;
    return true;
  }
  return false;
}

std::string DataLine(std::string_view name, std::string_view version, const std::string& path) {
  return std::string(name) + ": " + (version.empty() ? "unknown" : std::string(version)) + " (" +
         path + ")\n";
}

}  // namespace

std::string VersionText(std::string_view program, const platform::DataSearch& dataSearch) {
  std::string text = std::string(program) + " " + QUORVANE_VERSION + "\n";
  std::string found;
  std::string header;
  if (FirstPrefixFile({dataSearch.Find(kPrefixFileName)}, found, header)) {
    text += DataLine(kPrefixFileName, PrefixFileVersion(header), found);
  } else {
    text += std::string(kPrefixFileName) + ": none found\n";
  }
  CtyData data;
  std::string error;
  found.clear();
  if (FindCtyFile({dataSearch.Find(kCtyFileName)}, data, found, error)) {
    text += DataLine(kCtyFileName, CtyVersion(data), found);
  } else if (found.empty()) {
    text += std::string(kCtyFileName) + ": none found\n";
  } else {
    text += std::string(kCtyFileName) + ": unknown (" + error + ")\n";
  }
  return text;
}

}  // namespace quorvane
