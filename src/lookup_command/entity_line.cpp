#include "lookup_command/entity_line.h"

#include <cstdint>

#include "platform/stream_text.h"
#include "text/printable_ascii.h"
#include "text/short_bytes.h"

namespace quorvane {

namespace {

// Each value after a Tab, then the line end; the data's texts shown so that nothing in them
// acts. Nearly every text is printable ASCII, shown as it is: such a line is copied in one pass
// with no call for each piece.
template <std::size_t N>
void AppendValues(const std::string_view (&values)[N], std::string& out) {
  std::size_t size = N + platform::kStreamLineEnd.size();
  for (const std::string_view value : values)
    size += value.size();
  const std::size_t start = out.size();
  out.resize(start + size);
  char* to = out.data() + start;
  std::uint64_t outside = 0;
  for (const std::string_view value : values) {
    *to++ = '\t';
    value.copy(to, value.size());
    outside |= TestWords(value, NonPrintableBytes);
    to += value.size();
  }
  for (const char c : platform::kStreamLineEnd)
    *to++ = c;
  if (outside == 0) return;
  out.resize(start);
  for (const std::string_view value : values) {
    out.push_back('\t');
    platform::AppendShownStreamText(out, value);
  }
  out.append(platform::kStreamLineEnd);
}

// The fields that follow the line and its time.
void AppendEntityFields(const EntityTexts& texts, std::string& out) {
  // Longitude turned East-positive as text, so that it keeps the data's own digits; zero has no
  // sign.
  std::string_view longitude = texts.longitude;
  std::string east;
  if (texts.westPositive && !longitude.empty()) {
    if (longitude.front() == '-') {
      longitude.remove_prefix(1);
    } else if (longitude.find_first_not_of("0.") != std::string_view::npos) {
      east.reserve(longitude.size() + 1);
      east.push_back('-');
      east.append(longitude);
      longitude = east;
    }
  }
  // The UTC offset is shown as the data counts it.
  AppendValues({texts.primaryPrefix, texts.name, std::string_view(texts.dxcc), texts.continent,
                texts.cqZone, texts.ituZone, texts.latitude, longitude, texts.utcOffset},
               out);
}

// The line as shown, the time after a Tab when there is one, then fields already made, written
// in one piece.
void AppendLine(std::string_view shownLine, std::string_view shownWhen, std::string_view fields,
                std::string& out) {
  const std::size_t at = out.size();
  const std::size_t whenSize = shownWhen.empty() ? 0 : shownWhen.size() + 1;
  out.resize(at + shownLine.size() + whenSize + fields.size());
  char* to = out.data() + at;
  shownLine.copy(to, shownLine.size());
  to += shownLine.size();
  if (whenSize != 0) {
    *to = '\t';
    shownWhen.copy(to + 1, shownWhen.size());
    to += whenSize;
  }
  fields.copy(to, fields.size());
}

}  // namespace

void AppendEntityLine(std::string_view shownLine, std::string_view shownWhen, const Entity& entity,
                      const EntityTexts& texts, bool fields, std::string& out) {
  if (!fields) {
    out.append(shownLine);
    AppendValues({std::string_view(entity.name)}, out);
    return;
  }
  AppendLine(shownLine, shownWhen, {}, out);
  AppendEntityFields(texts, out);
}

void EntityLineWriter::Append(std::string_view shownLine, std::string_view shownWhen,
                              const Entity& entity, const EntityTexts& texts, bool fields,
                              std::string& out) {
  if (!fields || texts.same == nullptr) {
    AppendEntityLine(shownLine, shownWhen, entity, texts, fields, out);
    return;
  }
  if (slots_.empty()) slots_.resize(kSlots);
  const auto key = reinterpret_cast<std::uintptr_t>(texts.same);
  Made& slot = slots_[((key >> 3) * 0x9E3779B97F4A7C15u) >> (64 - kSlotBits)];
  if (slot.same == texts.same) {
    AppendLine(shownLine, shownWhen, std::string_view(made_).substr(slot.at, slot.size), out);
    return;
  }
  AppendLine(shownLine, shownWhen, {}, out);
  const std::size_t start = out.size();
  AppendEntityFields(texts, out);
  const std::size_t size = out.size() - start;
  if (made_.size() + size > kMadeBytes) {
    // Full: what was made goes, and is made again as it comes.
    made_.clear();
    slots_.assign(kSlots, Made());
  }
  slot = {texts.same, static_cast<std::uint32_t>(made_.size()), static_cast<std::uint32_t>(size)};
  made_.append(out, start, size);
}

}  // namespace quorvane
