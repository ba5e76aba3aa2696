#include "lookup_command/entity_line.h"

#include <cstdint>
#include <cstring>

#include "platform/stream_text.h"
#include "text/printable_ascii.h"
#include "text/short_bytes.h"

namespace quorvane {

namespace {

// Copies size bytes from from to to by whole words, the last one overlapping the one before,
// and for a short text by two overlapping halves, with no call; what it gives tells whether
// any byte is outside printable ASCII. Nothing is read or written outside the two ranges.
[[gnu::always_inline]] inline std::uint64_t CopyChecked(const char* from, std::size_t size,
                                                        char* to) {
  if (size >= 8) {
    std::uint64_t outside = 0;
    std::uint64_t word;
    for (std::size_t at = 0; at + 8 < size; at += 8) {
      std::memcpy(&word, from + at, 8);
      outside |= NonPrintableBytes(word);
      std::memcpy(to + at, &word, 8);
    }
    std::memcpy(&word, from + size - 8, 8);
    std::memcpy(to + size - 8, &word, 8);
    return outside | NonPrintableBytes(word);
  }
  if (size >= 4) {
    std::uint32_t head;
    std::uint32_t tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + size - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + size - 4, &tail, 4);
    return NonPrintableBytes(std::uint64_t{head} | (std::uint64_t{tail} << 32));
  }
  std::uint64_t word = 0x2020202020202020u;  // blanks where no byte is
  for (std::size_t i = 0; i < size; ++i) {
    to[i] = from[i];
    word = (word << 8) | static_cast<unsigned char>(from[i]);
  }
  return NonPrintableBytes(word);
}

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
    outside |= CopyChecked(value.data(), value.size(), to);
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

void AppendLineStart(std::string_view shownLine, std::string_view shownWhen, std::string& out) {
  out.append(shownLine);
  if (!shownWhen.empty()) {
    out.push_back('\t');
    out.append(shownWhen);
  }
}

}  // namespace

void AppendEntityLine(std::string_view shownLine, std::string_view shownWhen, const Entity& entity,
                      const EntityTexts& texts, bool fields, std::string& out) {
  if (!fields) {
    out.append(shownLine);
    AppendValues({std::string_view(entity.name)}, out);
    return;
  }
  AppendLineStart(shownLine, shownWhen, out);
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
    // The line in one piece: its start, the time after a Tab, the fields made before.
    const std::size_t at = out.size();
    const std::size_t whenSize = shownWhen.empty() ? 0 : shownWhen.size() + 1;
    out.resize(at + shownLine.size() + whenSize + slot.size);
    char* to = out.data() + at;
    CopyBytes(shownLine.data(), shownLine.size(), to);
    to += shownLine.size();
    if (whenSize != 0) {
      *to = '\t';
      CopyBytes(shownWhen.data(), shownWhen.size(), to + 1);
      to += whenSize;
    }
    CopyBytes(made_.data() + slot.at, slot.size, to);
    return;
  }
  AppendLineStart(shownLine, shownWhen, out);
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
