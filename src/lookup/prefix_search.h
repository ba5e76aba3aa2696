#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lookup/lookup_output.h"
#include "lookup/prefix_table.h"

namespace quorvane {

// What one search finds. Passes shorten the query by one character each, from the whole query
// on; the first that matches anything is the last.
struct PrefixMatch {
  // The pass that matched, 1 for the whole query; 0 when none did.
  std::size_t pass = 0;
  // The entries that pass writes, in entry order, each once; valid while the table is unchanged.
  std::span<const std::uint16_t> entries;

  bool Found() const { return pass != 0; }
  // How many passes the search of a query of that length runs.
  std::size_t Passes(std::size_t queryLength) const { return Found() ? pass : queryLength; }
};

// The match of the upper-cased query as data, for a caller that shows it in its own way. The
// query is not empty.
PrefixMatch MatchPrefix(const PrefixTable& table, std::string_view query);

// Writes, through output, every entity whose prefix list matches the upper-cased query: first
// the prefixes that begin with the whole query, then, one character shorter each pass, the
// prefixes that equal what is left, down to one character and the not-found line. Every pass
// starts with ClearScreen. The query is never empty.
void SearchPrefix(const PrefixTable& table, std::string_view query, LookupOutput& output);

// A result line shows the entity's name, " (", its prefix list, and a closing: the list whole
// and ")", or, when it is long, its first 29 characters and "...)".
inline constexpr std::string_view kListOpening = " (";
struct ShownPrefixList {
  std::string_view list;
  std::string_view closing;
};
ShownPrefixList ShowPrefixList(std::string_view list);

// The not-found line: the query's first character, then this.
inline constexpr std::string_view kNotFoundText = " Prefix not found.";

}  // namespace quorvane
