#include "lookup/prefix_loader.h"

#include <algorithm>

#include "fileio/error_table.h"
#include "fileio/file_input.h"
#include "lookup/prefix_entity.h"

namespace quorvane {

namespace {

constexpr FileNumber kDataFile = 1;

// The error line, the key wait and the error text of a load that cannot go on.
Text ReportFailure(LookupOutput& output, ErrorNumber errorNumber) {
  output.WriteNumber(errorNumber);
  output.WriteText(" ");
  output.WriteText(ErrorText(errorNumber));
  output.EndLine();
  Text errorText = NumberToText(errorNumber) + ErrorText(errorNumber);
  output.WaitForKey();
  return errorText;
}

// Opens the file by one of the two kinds of name.
void OpenDataFile(std::string_view fileName, ErrorNumber& errorNumber) {
  OpenForInput(kDataFile, fileName, errorNumber);
}
void OpenDataFile(std::u16string_view fileName, ErrorNumber& errorNumber) {
  OpenForInput(kDataFile, fileName, errorNumber);
}

template <typename Name>
ErrorNumber Read(PrefixTable& table, Name fileName, PrefixFileBounds bounds) {
  ErrorNumber errorNumber = 0;
  FieldArray fields(1, kPrefixFileColumns);

  OpenDataFile(fileName, errorNumber);
  if (errorNumber != 0) return errorNumber;

  // Bytes of the file taken so far, a line end counted as one: past the bound the file is no
  // prefix data, and it is not read on (a device that never ends would otherwise take all the
  // memory there is, or never let the load end).
  std::size_t taken = 0;
  bool overBound = false;
  auto readLine = [&]() {
    ErrorNumber lineError = 0;
    const std::size_t room = std::min(bounds.fileBytes - taken, bounds.lineBytes);
    Text line = ReadTextLine(kDataFile, lineError, room);
    if (lineError != 0) errorNumber = lineError;
    taken += line.size() + 1;
    if (lineError == kErrorOutOfMemory || taken > bounds.fileBytes) overBound = true;
    return line;
  };

  // Whatever else fails after the opening leaves what could be read, and a line that cannot be
  // read becomes an entry with every field empty.
  Text line = readLine();  // the header
  std::int32_t entry = 0;
  while (!overBound && !AtEndOfFile(kDataFile, errorNumber)) {
    ++entry;
    line = readLine();
    if (overBound) break;
    SplitFields(line, "\t", fields);
    std::int32_t index = 1;
    for (const PrefixColumn& column : kPrefixColumns) {
      Text cell = fields.Get(index++);
      if (column.part == &PrefixEntity::name) cell = RemoveChars(cell, "\"");
      table.SetCell(entry, column.field, std::move(cell), &errorNumber);
    }
    table.SetCell(0, PrefixTable::kCountField, NumberToText(entry), &errorNumber);
  }
  CloseFile(errorNumber);
  return overBound ? kErrorOutOfMemory : 0;
}

template <typename Name>
Text Load(PrefixTable& table, LookupOutput& output, Name fileName, PrefixFileBounds bounds) {
  const ErrorNumber failure = Read(table, fileName, bounds);
  return failure != 0 ? ReportFailure(output, failure) : Text();
}

}  // namespace

Text LoadPrefixTable(PrefixTable& table, LookupOutput& output, std::string_view fileName,
                     PrefixFileBounds bounds) {
  return Load(table, output, fileName, bounds);
}

Text LoadPrefixTable(PrefixTable& table, LookupOutput& output, std::u16string_view fileName) {
  return Load(table, output, fileName, PrefixFileBounds());
}

ErrorNumber ReadPrefixTable(PrefixTable& table, std::u16string_view fileName) {
  return Read(table, fileName, PrefixFileBounds());
}

}  // namespace quorvane
