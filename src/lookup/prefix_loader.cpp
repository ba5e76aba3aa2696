#include "lookup/prefix_loader.h"

#include "fileio/error_table.h"
#include "fileio/file_input.h"

namespace quorvane {

namespace {

constexpr FileNumber kDataFile = 1;
constexpr std::int32_t kFieldCount = 8;

}  // namespace

Text LoadPrefixTable(PrefixTable& table, LookupOutput& output, std::string_view fileName) {
  ErrorNumber errorNumber = 0;
  FieldArray fields(1, kFieldCount);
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
    table.SetCell(entry, 3, fields.Get(1), &errorNumber);
    table.SetCell(entry, PrefixTable::kNameField, RemoveChars(fields.Get(2), "\""), &errorNumber);
    table.SetCell(entry, 2, fields.Get(3), &errorNumber);
    for (std::int32_t field = 4; field <= kFieldCount; ++field) {
      table.SetCell(entry, field, fields.Get(field), &errorNumber);
    }
    table.SetCell(0, PrefixTable::kCountField, NumberToText(entry), &errorNumber);
  }
  CloseFile(errorNumber);
  return errorText;
}

}  // namespace quorvane
