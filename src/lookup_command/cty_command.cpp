#include "lookup_command/cty_command.h"

#include "platform/stream_text.h"

namespace quorvane {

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
