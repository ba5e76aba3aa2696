// The lookup's output as lines for a standard stream rather than a screen: every line the
// screen would keep for an entry, each after the entry and a tab. The table's ANSI text goes
// out as stream text with every control shown as its glyph (platform/stream_text.h), so that
// no data can add a line or a column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lookup/lookup_output.h"
#include "lookup/prefix_table.h"

namespace quorvane {

class StreamLookupOutput final : public LookupOutput {
 public:
  // With a table, each result line is replaced by the entity's eight data fields in the data
  // file's order; the not-found line stays as it is.
  explicit StreamLookupOutput(const PrefixTable* fieldsTable = nullptr)
      : fieldsTable_(fieldsTable) {}

  // Lines from here on start with the entry (stream text as it is to be shown, its controls
  // already glyphs) and a tab. A cleared screen takes back every line written since, as the
  // screen would lose them.
  void BeginEntry(std::string_view shownEntry);

  // The lines written so far; the owner empties it once it has sent them on.
  std::string& Buffer() { return buffer_; }

  void ClearScreen() override;
  void WriteText(std::string_view text) override;
  void WriteNumber(double number) override;
  void EndLine() override;
  void WaitForKey() override {}
  void BeginResultLine(std::int32_t entry) override;

 private:
  void OpenLine();

  const PrefixTable* fieldsTable_;
  std::string buffer_;
  std::string linePrefix_;
  std::size_t entryStart_ = 0;
  bool lineOpen_ = false;
  bool skipLine_ = false;  // the screen line stands for fields already written
};

}  // namespace quorvane
