// Club Log serves its file packed with gzip (cty.xml.gz): telling packed data by its first
// bytes, and unpacking it within a bound.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// What packed data may unpack to: the bound a plain file has, so that a few packed bytes made
// to unpack to gigabytes (a gzip bomb) end the read in a moment.
inline constexpr std::size_t kMaxUnpackedSize = std::size_t{64} << 20;

// Whether bytes begin as a gzip stream does.
bool IsGzip(std::string_view bytes);

// Every member of the gzip stream, one after another, into text; false with the reason when the
// data is damaged, ends before its last member does, has anything but another member after a
// member, or unpacks to more than bound bytes (told in whole MiB).
bool Unpack(std::string_view packed, std::string& text, std::string& error,
            std::size_t bound = kMaxUnpackedSize);

}  // namespace quorvane
