// Arbitrary terminal bytes, cut into reads of varying size with pauses of varying length in
// between, through the key decoder. Every press must come with its release, surrogates only
// in pairs, and nothing may stay held after a long pause.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "terminal/terminal_key_decoder.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorvane::platform;
  if (size == 0) return 0;
  // The first byte sets how the rest is cut up and whether a cursor report is awaited.
  const std::size_t chunk = 1 + data[0] % 7;
  TerminalKeyDecoder decoder;
  if (data[0] & 0x80) decoder.ExpectCursorReport();
  const auto* bytes = reinterpret_cast<const char*>(data + 1);
  std::size_t left = size - 1;
  std::uint32_t pause = data[0] >> 3;
  while (left > 0) {
    const std::size_t n = left < chunk ? left : chunk;
    decoder.Feed(std::string_view(bytes, n));
    bytes += n;
    left -= n;
    decoder.Pause(pause);
    pause = (pause * 7 + 3) % 61;
  }
  decoder.Pause(TerminalKeyDecoder::kPauseMilliseconds);
  Check(!decoder.Holding());

  bool highPending = false;
  while (decoder.HasRecord()) {
    const InputRecord press = decoder.FrontRecord();
    decoder.PopRecord();
    Check(press.keyDown && press.eventType == InputEventType::Key && decoder.HasRecord());
    InputRecord release = press;
    release.keyDown = false;
    Check(decoder.FrontRecord() == release);
    decoder.PopRecord();
    const char16_t c = press.character;
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    const bool low = c >= 0xDC00 && c <= 0xDFFF;
    Check(highPending == low);
    highPending = high;
  }
  Check(!highPending);
  return 0;
}
