#include "lookup_command/entry_reader.h"

#include <algorithm>

#include "platform/stream_text.h"
#include "text/first_item.h"
#include "text/printable_ascii.h"

namespace quorvane {

namespace {

// No character of stream text takes more than three bytes for each code unit it makes (UTF-8:
// three bytes for one unit, four for two; a bad byte is one U+FFFD), so this many bytes always
// make n units, whatever follows them.
constexpr std::size_t BytesForUnits(std::size_t n) {
  return 3 * n + 3;
}

}  // namespace

bool EntryReader::Next(std::string_view& input, InputEntry& entry) {
  std::size_t i = 0;
  if (afterCr_ && !input.empty()) {
    if (input[0] == '\n') i = 1;
    afterCr_ = false;
  }
  // Nearly every line is a call sign, with a dated line's time after a Tab: printable ASCII,
  // the editor's line as it is.
  if (!open_) {
    const std::size_t keys = PrintableAsciiEnd(input, i);
    std::size_t end = keys;
    if (datedLines_ && end < input.size() && input[end] == '\t') {
      end = PrintableAsciiEnd(input, keys + 1);
      if (end - keys - 1 > kMaxWhenBytes) end = input.size();  // kept only in part: the long way
    }
    if (end < input.size() && (input[end] == '\n' || input[end] == '\r') &&
        keys - i <= kMaxInputLine) {
      const bool dated = end != keys;
      const std::string_view when = dated ? input.substr(keys + 1, end - keys - 1) : "";
      entry = {input.substr(i, end - i), {}, true, input.substr(i, keys - i), dated, when};
      afterCr_ = input[end] == '\r';
      input.remove_prefix(end + 1);
      return true;
    }
  }
  for (; i < input.size(); ++i) {
    const char byte = input[i];
    if (byte == '\n' || byte == '\r') {
      afterCr_ = byte == '\r';
      input.remove_prefix(i + 1);
      Complete(entry);
      return true;
    }
    open_ = true;
    if (inWhen_) {
      if (when_.size() <= kMaxWhenBytes) when_.push_back(byte);
      continue;
    }
    if (byte == '\t' && datedLines_) {
      TakeRun();
      inWhen_ = true;
      continue;
    }
    if (given_.size() < BytesForUnits(kMaxInputLine)) given_.push_back(byte);
    if (static_cast<unsigned char>(byte) < 0x20) {
      TakeRun();
      if (byte == '\b' && !line_.empty()) line_.pop_back();
    } else if (run_.size() < BytesForUnits(kMaxInputLine - line_.size())) {
      run_.push_back(byte);
    }
  }
  input.remove_prefix(input.size());
  return false;
}

bool EntryReader::Finish(InputEntry& entry) {
  afterCr_ = false;
  if (!open_) return false;
  Complete(entry);
  return true;
}

// The run goes into the line up to the editor's limit; the bytes it had no room for were past
// that limit too.
void EntryReader::TakeRun() {
  if (run_.empty()) return;
  const std::u16string units = platform::StreamTextToWide(run_);
  line_.append(units, 0, std::min(units.size(), kMaxInputLine - line_.size()));
  run_.clear();
}

void EntryReader::Complete(InputEntry& entry) {
  TakeRun();
  std::u16string given = platform::StreamTextToWide(given_);
  if (given.size() > kMaxInputLine) given.resize(kMaxInputLine);
  shown_.clear();
  platform::AppendShownText(shown_, given);
  if (inWhen_) {
    // The time stands in the answer's line as given, after the entry and its Tab.
    shown_.push_back('\t');
    platform::AppendShownText(shown_, platform::StreamTextToWide(when_));
  }
  entryLine_.swap(line_);
  line_.clear();
  given_.clear();
  open_ = false;
  whenKept_.swap(when_);
  when_.clear();
  entry = {shown_, entryLine_, false, {}, inWhen_, whenKept_};
  inWhen_ = false;
}

}  // namespace quorvane
