#include "lookup_command/entity_line.h"

#include <cstdint>
#include <cstring>

#include "platform/stream_text.h"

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
  // Any byte below 0x20 or from 0x7F on sets a bit here: a high bit eight bytes at a time (a
  // carry or borrow between bytes comes only from such a byte), the lowest one by one.
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  std::uint64_t outside = 0;
  for (const std::string_view value : values) {
    *to++ = '\t';
    const char* from = value.data();
    std::size_t left = value.size();
    for (; left >= 8; left -= 8, from += 8, to += 8) {
      std::uint64_t word;
      std::memcpy(&word, from, sizeof word);
      outside |= (((word - 0x20 * kOnes) & ~word) | (word + kOnes) | word) & (0x80 * kOnes);
      std::memcpy(to, &word, sizeof word);
    }
    for (; left > 0; --left) {
      const auto byte = static_cast<unsigned char>(*from++);
      outside |= static_cast<std::uint64_t>(byte < 0x20) | static_cast<std::uint64_t>(byte >= 0x7F);
      *to++ = static_cast<char>(byte);
    }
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

}  // namespace

void AppendEntityLine(std::string_view shownLine, std::string_view shownWhen, const Entity& entity,
                      const EntityTexts& texts, bool fields, std::string& out) {
  out.append(shownLine);
  if (!fields) {
    AppendValues({std::string_view(entity.name)}, out);
    return;
  }
  if (!shownWhen.empty()) {
    out.push_back('\t');
    out.append(shownWhen);
  }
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

}  // namespace quorvane
