#include "lookup_command/cty_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "platform/stream_text.h"

namespace quorvane {

bool LoadCtyFile(const std::string& path, CtyData& data, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (in) {
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
      text.resize(static_cast<std::size_t>(size));
      in.read(text.data(), static_cast<std::streamsize>(size));
    }
  }
  if (!in) {
    error = path + ": cannot read: " + std::strerror(errno);
    return false;
  }
  if (!ParseCty(std::move(text), data, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

void AppendCtyAnswer(const CtyResolver& resolver, std::string_view entry, std::string_view call,
                     bool fields, std::string& out) {
  const CtyAnswer answer = resolver.Resolve(call);
  out.append(entry);
  if (fields) {
    const CtyDetails details = DetailsOf(answer);
    for (std::string_view field :
         {details.primaryPrefix, details.name, details.dxcc, details.continent, details.cqZone,
          details.ituZone, details.latitude, details.longitude, details.utcOffset}) {
      out.push_back('\t');
      out.append(field);
    }
  } else {
    out.push_back('\t');
    out.append(NameOf(answer));
  }
  out.append(platform::kStreamLineEnd);
}

}  // namespace quorvane
