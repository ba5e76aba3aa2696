#include "lookup_command/stream_lookup_output.h"

#include "platform/stream_text.h"
#include "text/text.h"

namespace quorvane {

namespace {

// Table fields in the order of the data file's columns: the file's first column is kept in
// field 3 and its second, the name, in field 1.
constexpr std::int32_t kFileOrder[] = {3, PrefixTable::kNameField,      2, 4, 5, 6,
                                       7, PrefixTable::kPrefixListField};

}  // namespace

void StreamLookupOutput::BeginEntry(std::string_view entry) {
  entryStart_ = buffer_.size();
  linePrefix_.assign(entry);
  linePrefix_.push_back('\t');
  lineOpen_ = false;
  skipLine_ = false;
}

void StreamLookupOutput::ClearScreen() {
  buffer_.resize(entryStart_);
  lineOpen_ = false;
  skipLine_ = false;
}

void StreamLookupOutput::OpenLine() {
  if (lineOpen_) return;
  buffer_.append(linePrefix_);
  lineOpen_ = true;
}

void StreamLookupOutput::WriteText(std::string_view text) {
  if (skipLine_) return;
  OpenLine();
  platform::AppendAnsiAsStreamText(buffer_, text);
}

void StreamLookupOutput::WriteNumber(double number) {
  WriteText(NumberToText(number) + " ");
}

void StreamLookupOutput::EndLine() {
  OpenLine();
  buffer_.append(platform::kStreamLineEnd);
  lineOpen_ = false;
  skipLine_ = false;
}

void StreamLookupOutput::BeginResultLine(std::int32_t entry) {
  if (fieldsOf_ == nullptr) return;
  OpenLine();
  for (std::size_t i = 0; i < std::size(kFileOrder); ++i) {
    if (i > 0) buffer_.push_back('\t');
    platform::AppendAnsiAsStreamText(buffer_, fieldsOf_->GetCell(entry, kFileOrder[i]));
  }
  skipLine_ = true;
}

}  // namespace quorvane
