// One entity of the prefix data as its columns name it, read from the table's cells or written
// as a line of Prefix.txt. kPrefixColumns is the one place that says which column of the file
// each part is and which table field keeps it.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "lookup/prefix_table.h"

namespace quorvane {

// A read-only view of one entity: each part is the text of its column as the table keeps it
// (ANSI text, the name without its double quotes), valid while the table is not changed.
struct PrefixEntity {
  std::string_view prefix;  // the primary prefix
  std::string_view name;
  std::string_view dxcc;  // the DXCC entity number
  std::string_view continent;
  std::string_view cqZone;
  std::string_view ituZone;
  std::string_view utcOffset;
  std::string_view prefixList;  // the prefixes, separated by spaces
};

struct PrefixColumn {
  std::string_view PrefixEntity::*part;
  std::int32_t field;      // of the table entry
  std::string_view title;  // in the file's header line
};

// The columns of a Prefix.txt line, first column first. The primary prefix is kept in field 3,
// the name in field 1 and the DXCC number in field 2; the others in their own.
inline constexpr PrefixColumn kPrefixColumns[] = {
    {&PrefixEntity::prefix, 3, "Prefix"},
    {&PrefixEntity::name, PrefixTable::kNameField, "Entity"},
    {&PrefixEntity::dxcc, 2, "DXCC"},
    {&PrefixEntity::continent, 4, "Continent"},
    {&PrefixEntity::cqZone, 5, "CQ zone"},
    {&PrefixEntity::ituZone, 6, "ITU zone"},
    {&PrefixEntity::utcOffset, 7, "UTC offset"},
    {&PrefixEntity::prefixList, PrefixTable::kPrefixListField, "Prefixes"},
};
inline constexpr std::int32_t kPrefixFileColumns = std::size(kPrefixColumns);

// The entity of a table entry; an entry outside the table reads as every part empty.
PrefixEntity ReadPrefixEntity(const PrefixTable& table, std::int32_t entry);

// Appends the entity's columns in file order, separated by tabs, with no line end.
void AppendPrefixFileLine(std::string& out, const PrefixEntity& entity);

// Appends the titles of the columns in file order, separated by tabs, with no line end.
void AppendPrefixFileTitles(std::string& out);

}  // namespace quorvane
