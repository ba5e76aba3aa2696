// Text packed as Club Log packs its file, for the tests of packed data.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace quorvane {

inline std::string Gzip(const std::string& text, int level = 6) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string packed(deflateBound(&stream, static_cast<uLong>(text.size())) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

// Packed data of a few kilobytes that unpacks to a byte more than one MiB of zeros, as a bomb
// does on a larger scale: two members, the first of one MiB.
inline const std::string& ZerosPastOneMebibyte() {
  static const std::string bomb =
      Gzip(std::string(std::size_t{1} << 20, '\0'), 1) + Gzip(std::string(1, '\0'));
  return bomb;
}

}  // namespace quorvane
