// quorvane-lookup's command line: the options of its modes, read and checked against each
// other.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "geo/geo_position.h"
#include "lookup_command/answer_format.h"

namespace quorvane {

struct LookupOptions {
  std::string dataFile;  // stream text; --data: the mode's data file, empty for the default
  bool fields = false;
  bool help = false;
  bool version = false;
  bool dataFolder = false;  // show where the default Prefix.txt is read from
  bool cty = false;         // whole calls resolved from the cty data
  std::string ctyFile;      // stream text; the file --cty named, if any
  bool wae = false;         // with cty: the WAE-only entities count too
  bool clublog = false;     // calls resolved from Club Log's data at each contact's time
  std::string clublogFile;  // stream text; the file --clublog named, if any
  std::string date;         // with clublog: the time of entries without their own
  bool formatted = false;   // --format: the same columns in every mode, for programs
  AnswerFormat format = AnswerFormat::kTsv;
  bool header = false;       // with a TSV or CSV format: the columns' names first
  bool locator = false;      // entries are Maidenhead locators, answered with their positions
  std::string from;          // stream text; the locator --from gave, empty for none
  GeoPosition fromPosition;  // the centre of from's square: where the paths start
  std::vector<std::string> entries;  // none: read standard input
};

// Options may come anywhere before "--"; everything else is an entry. False with the problem
// described when an option is unknown, lacks its value, or clashes with another.
bool ParseLookupArguments(const std::vector<std::string>& arguments, LookupOptions& options,
                          std::string& problem);

// Whether the run shows paths from the user's place when one is known.
bool ShowsPaths(const LookupOptions& options);

// The file in the user's configuration folder whose first line is the locator --from gives
// when the command line gives none.
inline constexpr std::string_view kFromFileName = "from";

// The locator of the file kFromFileName in the configuration folder (stream text, empty for
// none) into options, when the file is there; false, with the reason, when it cannot be read or
// holds no locator.
bool ReadFromSetting(const std::string& configFolder, LookupOptions& options, std::string& problem);

}  // namespace quorvane
