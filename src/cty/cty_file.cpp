#include "cty/cty_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "callsign/call_characters.h"
#include "platform/input_file.h"

namespace quorvane {

bool ReadCtyFile(const std::string& path, CtyData& data, std::string& error) {
  std::string text;
  std::string why;
  if (!platform::ReadWholeFile(path, kMaxCtyFileSize, "cty data", text, why) ||
      !ParseCty(std::move(text), data, why)) {
    error = path + ": " + why;
    return false;
  }
  return true;
}

bool FindCtyFile(const std::vector<std::string>& candidates, CtyData& data, std::string& found,
                 std::string& error) {
  std::string searched;
  for (const std::string& path : candidates) {
    std::string text;
    std::string why;
    bool missing = false;
    if (platform::ReadWholeFile(path, kMaxCtyFileSize, "cty data", text, why, &missing) &&
        ParseCty(std::move(text), data, why)) {
      found = path;
      return true;
    }
    // A file named alone says itself why it cannot be read, missing or not.
    if (!missing || candidates.size() == 1) {
      if (!missing) found = path;
      error = path + ": " + why;
      return false;
    }
    searched += (searched.empty() ? "" : ", ") + path;
  }
  error = "no cty data: none of " + searched + " is there";
  return false;
}

std::string_view CtyVersion(const CtyData& data) {
  constexpr std::string_view kMarker = "VER";
  for (const CtyEntity& entity : data.entities) {
    for (const CtyPrefix& prefix : entity.prefixes) {
      const std::string_view text = prefix.text;
      if (prefix.exactCall && text.size() == kMarker.size() + 8 && text.starts_with(kMarker) &&
          AllDigits(text.substr(kMarker.size()))) {
        return text.substr(kMarker.size());
      }
    }
  }
  return {};
}

}  // namespace quorvane
