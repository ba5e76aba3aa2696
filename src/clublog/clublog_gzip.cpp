/*
 * Tells gzip data by its first bytes and unpacks it with zlib into a text that grows up to a
 * caller's bound. Input and output are handed to zlib in pieces of at most 1 GiB, as its counts
 * are uInt. Back-to-back gzip members are joined, and any other bytes after a stream are refused.
 * Faults name the offset reached in the unpacked text.
 */
#include "clublog/clublog_gzip.h"

#include <zlib.h>

#include <algorithm>

namespace quorvane {

bool IsGzip(std::string_view bytes) {
  // 0x1F 0x8B are gzip's two magic bytes.
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
         static_cast<unsigned char>(bytes[1]) == 0x8B;
}

namespace {

// Why inflate stopped short: the end of the input, or damage.
std::string Fault(const z_stream& stream, bool inputEnded, std::size_t used) {
  // inputEnded means zlib wanted more input after all of it had been fed.
  if (inputEnded) {
    return "the packed data ends half-way, at offset " + std::to_string(used) +
           " of the unpacked text";
  }
  return "the packed data is damaged near offset " + std::to_string(used) +
         " of the unpacked text" + (stream.msg != nullptr ? std::string(": ") + stream.msg : "");
}

}  // namespace

bool Unpack(std::string_view packed, std::string& text, std::string& error, std::size_t bound) {
  z_stream stream{};
  // 16 + MAX_WBITS makes zlib expect a gzip header and trailer.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
    error = "cannot unpack: zlib cannot start";
    return false;
  }
  text.clear();
  // Starts at eight times the packed size, at least 64 KiB, capped by bound: 10000 packed bytes
  // give 80000.
  text.resize(std::min(std::max<std::size_t>(packed.size() * 8, 1 << 16), bound));
  std::size_t used = 0;
  std::size_t fed = 0;
  bool ok = true;
  for (;;) {
    if (stream.avail_in == 0 && fed < packed.size()) {
      const std::size_t step = std::min<std::size_t>(packed.size() - fed, 1u << 30);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data() + fed));
      stream.avail_in = static_cast<uInt>(step);
      fed += step;
    }
    if (used == text.size()) {
      // Fails only once the buffer already holds bound bytes; bound >> 20 prints 1 << 20 as "1
      // MiB".
      if (used >= bound) {
        error = "the packed data unpacks to more than " + std::to_string(bound >> 20) +
                " MiB: no Club Log data is that large";
        ok = false;
        break;
      }
      text.resize(std::min(text.size() * 2, bound));
    }
    const std::size_t room = std::min<std::size_t>(text.size() - used, 1u << 30);
    stream.next_out = reinterpret_cast<Bytef*>(text.data() + used);
    stream.avail_out = static_cast<uInt>(room);
    const int status = inflate(&stream, Z_NO_FLUSH);
    used += room - stream.avail_out;
    if (status == Z_STREAM_END) {
      // Bytes zlib has not used, plus bytes not yet fed.
      const std::size_t rest = stream.avail_in + (packed.size() - fed);
      if (rest == 0) break;
      // Another member may follow; anything else after the stream is not Club Log's file as it
      // was published, and is refused rather than passed over.
      if (!IsGzip(packed.substr(packed.size() - rest))) {
        error = "data follows the packed stream, at byte " + std::to_string(packed.size() - rest) +
                " of the file";
        ok = false;
        break;
      }
      // The reset keeps the gzip window setting; the next member appends at used.
      inflateReset(&stream);
      continue;
    }
    if (status == Z_OK) continue;
    error =
        Fault(stream, status == Z_BUF_ERROR && stream.avail_in == 0 && fed == packed.size(), used);
    ok = false;
    break;
  }
  inflateEnd(&stream);
  // On failure text keeps what was unpacked so far.
  text.resize(used);
  return ok;
}

}  // namespace quorvane
