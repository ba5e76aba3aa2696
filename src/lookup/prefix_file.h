// Prefix.txt, the prefix data file: a header line of the column titles, then one line per
// entity of eight tab-separated columns (lookup/prefix_entity.h), CR LF line ends, ANSI text.
// The loader reads it, quorvane-lookup --fields writes its columns back, and the converter
// writes it.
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
inline constexpr std::string_view kVersionMarker = "VER";

// The version a header line names (the yyyymmdd of its VERyyyymmdd column); empty for none.
std::string_view PrefixFileVersion(std::string_view headerLine);

// What a prefix data file may hold, far above any real one (the shipped file is 47 KB, its
// longest line 11 KB): a file or a line past these is no prefix data. They keep a hostile file
// from taking all the memory (loading and indexing peak at some 55 bytes per byte of the file,
// worst for long distinct prefixes: 230 MB at the bound, bench/hostile_data.sh measures it)
// and a device that never ends from never letting the load end. The
// load then fails with 7, "Out of memory", the number a Windows user knows for data too big
// to hold.
inline constexpr std::size_t kMaxPrefixFileBytes = std::size_t{4} << 20;
inline constexpr std::size_t kMaxPrefixLineBytes = std::size_t{1} << 20;

// The bounds a load holds a file to: the two above, or smaller ones that let a test cross them
// with a few kilobytes.
struct PrefixFileBounds {
  std::size_t fileBytes = kMaxPrefixFileBytes;
  std::size_t lineBytes = kMaxPrefixLineBytes;
};

// Entities past the table's room would be lost.
inline constexpr std::int32_t kMaxPrefixFileEntities = PrefixTable::kLastEntry;

}  // namespace quorvane
