#include "data_files/data_versions.h"

#include <cstddef>

#include "cty/cty_file.h"
#include "lookup/prefix_file.h"
#include "platform/input_file.h"

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "unknown"
#endif

namespace quorvane {

namespace {

// Far more than any header line holds.
constexpr std::size_t kHeaderBytes = 4095;

std::string DataLine(std::string_view name, std::string_view version, const std::string& path) {
  return std::string(name) + ": " + (version.empty() ? "unknown" : std::string(version)) + " (" +
         path + ")\n";
}

}  // namespace

std::string VersionText(std::string_view program, const platform::DataSearch& dataSearch) {
  std::string text = std::string(program) + " " + QUORVANE_VERSION + "\n";
  std::string found = dataSearch.Find(kPrefixFileName);
  std::string header;
  if (platform::ReadFirstLine(found, kHeaderBytes, header)) {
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
