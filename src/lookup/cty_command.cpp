#include "lookup/cty_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/stream_text.h"

namespace quorvane {

bool LoadCtyFile(const std::string& path, CtyData& data, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  if (!in || !(content << in.rdbuf())) {
    // An empty file reads as a failed copy; it is no cty data, not an unreadable file.
    if (in.is_open() && in.peek() == std::ifstream::traits_type::eof()) {
      error = path + ": no entities: not cty data";
    } else {
      error = path + ": cannot read: " + std::strerror(errno);
    }
    return false;
  }
  if (!ParseCty(content.str(), data, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void AppendCtyAnswer(const CtyResolver& resolver, std::string_view entry, std::string_view call,
                     bool fields, std::string& out) {
  const CtyDetails details = DetailsOf(resolver.Resolve(call));
  out.append(entry);
  if (fields) {
    for (std::string_view field :
         {details.primaryPrefix, details.name, details.dxcc, details.continent, details.cqZone,
          details.ituZone, details.latitude, details.longitude, details.utcOffset}) {
      out.push_back('\t');
      out.append(field);
    }
  } else {
    out.push_back('\t');
    out.append(details.name);
  }
  out.append(platform::kStreamLineEnd);
}

}  // namespace quorvane
