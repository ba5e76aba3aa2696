#include "lookup_command/stream_lookup_output.h"

#include "lookup/prefix_file.h"
#include "platform/stream_text.h"
#include "text/text.h"

namespace quorvane {

void StreamLookupOutput::BeginEntry(std::string_view shownEntry) {
  entryStart_ = buffer_.size();
  linePrefix_.assign(shownEntry);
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
  platform::AppendShownAnsi(buffer_, text);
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
  if (fieldsTable_ == nullptr) return;
  OpenLine();
  for (std::int32_t field : kFieldOfColumn) {
    if (field != kFieldOfColumn[0]) buffer_.push_back('\t');
    platform::AppendShownAnsi(buffer_, fieldsTable_->GetCell(entry, field));
  }
  skipLine_ = true;
}

}  // namespace quorvane
