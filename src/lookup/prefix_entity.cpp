#include "lookup/prefix_entity.h"

namespace quorvane {

PrefixEntity ReadPrefixEntity(const PrefixTable& table, std::int32_t entry) {
  PrefixEntity entity;
  for (const PrefixColumn& column : kPrefixColumns)
    entity.*column.part = table.GetCell(entry, column.field);
  return entity;
}

void AppendPrefixFileLine(std::string& out, const PrefixEntity& entity) {
  for (const PrefixColumn& column : kPrefixColumns) {
    if (column.part != kPrefixColumns[0].part) out += '\t';
    out += entity.*column.part;
  }
}

void AppendPrefixFileTitles(std::string& out) {
  for (const PrefixColumn& column : kPrefixColumns) {
    if (column.part != kPrefixColumns[0].part) out += '\t';
    out += column.title;
  }
}

}  // namespace quorvane
