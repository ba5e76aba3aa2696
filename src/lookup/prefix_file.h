// Prefix.txt, the prefix data file: a header line, then one line per entity of eight
// tab-separated columns (primary prefix, name, DXCC entity number, continent, CQ zone, ITU zone,
// UTC offset, prefixes), CR LF line ends, ANSI text. The loader reads it, quorvane-lookup
// --fields writes its columns back, and the converter writes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lookup/prefix_table.h"

namespace quorvane {

inline constexpr std::string_view kPrefixFileName = "Prefix.txt";

// The converter ends the header with a column naming the version of the cty data it was made
// from ("VER20260603"), which the loader, skipping the header, never sees.
inline constexpr std::string_view kPrefixFileHeader =
    "Prefix\tEntity\tDXCC\tContinent\tCQ zone\tITU zone\tUTC offset\tPrefixes";
inline constexpr std::string_view kVersionMarker = "VER";

// The version a header line names (the yyyymmdd of its VERyyyymmdd column); empty for none.
std::string_view PrefixFileVersion(std::string_view headerLine);

inline constexpr std::int32_t kPrefixFileColumns = 8;
inline constexpr std::int32_t kNameColumn = 2;  // its double quotes are not kept

// The table field that keeps each column, first column first: the primary prefix is kept in
// field 3, the name in field 1 and the DXCC number in field 2; the others in their own.
inline constexpr std::int32_t kFieldOfColumn[kPrefixFileColumns] = {
    3, PrefixTable::kNameField, 2, 4, 5, 6, 7, PrefixTable::kPrefixListField};

// What a prefix data file may hold, far above any real one (the shipped file is 47 KB, its
// longest line 11 KB): a file or a line past these is no prefix data. They keep a hostile file
// from taking all the memory (loading and indexing peak at some 55 bytes per byte of the file,
// worst for long distinct prefixes: 230 MB at the bound, bench/hostile_data.sh measures it)
// and a device that never ends from never letting the load end. The
// load then fails with 7, "Out of memory", the number a Windows user knows for data too big
// to hold.
inline constexpr std::size_t kMaxPrefixFileBytes = std::size_t{4} << 20;
inline constexpr std::size_t kMaxPrefixLineBytes = std::size_t{1} << 20;

// Entities past the table's room would be lost.
inline constexpr std::int32_t kMaxPrefixFileEntities = PrefixTable::kLastEntry;

}  // namespace quorvane
