#include "lookup_command/entity_line.h"

#include "platform/stream_text.h"

namespace quorvane {

namespace {

// Longitude turned East-positive as text, so that it keeps the data's own digits.
void AppendEastPositive(std::string_view westPositive, std::string& out) {
  if (westPositive.empty()) return;
  if (westPositive.front() == '-') {
    platform::AppendShownStreamText(out, westPositive.substr(1));
    return;
  }
  if (westPositive.find_first_not_of("0.") != std::string_view::npos) out.push_back('-');
  platform::AppendShownStreamText(out, westPositive);  // zero has no sign
}

}  // namespace

void AppendEntityLine(std::string_view shownLine, std::string_view shownWhen, const Entity& entity,
                      const EntityTexts& texts, bool fields, std::string& out) {
  out.append(shownLine);
  if (!fields) {
    out.push_back('\t');
    platform::AppendShownStreamText(out, entity.name);
    out.append(platform::kStreamLineEnd);
    return;
  }
  if (!shownWhen.empty()) {
    out.push_back('\t');
    out.append(shownWhen);
  }
  for (std::string_view field :
       {std::string_view(entity.primaryPrefix), std::string_view(entity.name),
        std::string_view(texts.dxcc), std::string_view(entity.continent), texts.cqZone,
        texts.ituZone, texts.latitude}) {
    out.push_back('\t');
    platform::AppendShownStreamText(out, field);
  }
  out.push_back('\t');
  if (texts.westPositive) {
    AppendEastPositive(texts.longitude, out);
  } else {
    platform::AppendShownStreamText(out, texts.longitude);
  }
  // The UTC offset is shown as the data counts it.
  out.push_back('\t');
  platform::AppendShownStreamText(out, texts.utcOffset);
  out.append(platform::kStreamLineEnd);
}

}  // namespace quorvane
