#include "lookup/prefix_loader.h"

#include "fileio/error_table.h"
#include "fileio/file_input.h"

namespace quorvane {

namespace {

constexpr FileNumber kDataFile = 1;

}  // namespace

Text LoadPrefixTable(PrefixTable& table, LookupOutput& output, std::string_view fileName) {
  ErrorNumber errorNumber = 0;
  FieldArray fields(1, kPrefixFileColumns);
  Text errorText;

  OpenForInput(kDataFile, fileName, errorNumber);
  if (errorNumber != 0) {
    output.WriteNumber(errorNumber);
    output.WriteText(" ");
    output.WriteText(ErrorText(errorNumber));
    output.EndLine();
    errorText = NumberToText(errorNumber) + ErrorText(errorNumber);
    output.WaitForKey();
    return errorText;
  }

  // Only the opening is judged: whatever fails later leaves what could be read, and a line
  // that cannot be read becomes an entry with every field empty.
  Text line = ReadTextLine(kDataFile, errorNumber);  // the header
  std::int32_t entry = 0;
  while (!AtEndOfFile(kDataFile, errorNumber)) {
    ++entry;
    line = ReadTextLine(kDataFile, errorNumber);
    SplitFields(line, "\t", fields);
    for (std::int32_t column = 1; column <= kPrefixFileColumns; ++column) {
      Text cell = fields.Get(column);
      if (column == kNameColumn) cell = RemoveChars(cell, "\"");
      table.SetCell(entry, kFieldOfColumn[column - 1], std::move(cell), &errorNumber);
    }
    table.SetCell(0, PrefixTable::kCountField, NumberToText(entry), &errorNumber);
  }
  CloseFile(errorNumber);
  return errorText;
}

}  // namespace quorvane
