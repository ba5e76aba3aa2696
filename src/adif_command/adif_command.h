// quorvane-adif: fills the entity fields of a whole ADIF log, a record at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "adif/adif_annotator.h"

#include "command_line/command_text.h"
#include "platform/data_folder.h"
#include "platform/standard_streams.h"

namespace quorvane {

inline constexpr int kAdifExitOk = command_line::kExitOk;
// no data, bad input, or the output failed
inline constexpr int kAdifExitFailure = command_line::kExitFailure;
inline constexpr int kAdifExitUsage = command_line::kExitUsage;

// The command's standard streams; tests put memory in their place.
using platform::CommandStreams;

struct AdifOptions {
  std::string ctyFile;      // empty: the default cty.csv
  bool clublog = false;     // Club Log's dated data instead, each contact at its time
  std::string clublogFile;  // empty: the default cty.xml.gz
  AnnotateOptions annotate;
  std::string outputFile;
  bool inPlace = false;
  std::string reportFile;
  std::string inputFile;  // empty: standard input
  bool help = false;
  bool version = false;
};

// False with the problem described when an option is unknown, lacks its value, or clashes.
bool ParseAdifArguments(const std::vector<std::string>& arguments, AdifOptions& options,
                        std::string& problem);

// Runs the whole command on the arguments (without the program name); gives the exit code.
int RunAdifCommand(const std::vector<std::string>& arguments, CommandStreams& streams,
                   const platform::DataSearch& dataSearch);

}  // namespace quorvane
