// quorvane-lookup: the lookup on standard streams, for logging programs, scripts and cluster
// filters. Each entry goes through the dialogue's own entry rules and search, on a table the
// dialogue's loader fills; no console is involved.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data_folder.h"
#include "platform/standard_streams.h"

namespace quorvane {

inline constexpr int kLookupExitOk = 0;
inline constexpr int kLookupExitFailure = 1;  // no data, or the input or output failed
inline constexpr int kLookupExitUsage = 2;

using platform::CommandStreams;

struct LookupOptions {
  std::string dataFile;  // stream text; empty for the default
  bool fields = false;
  bool help = false;
  bool version = false;
  bool dataFolder = false;           // show where the default Prefix.txt is read from
  bool cty = false;                  // whole calls resolved from the cty data
  std::string ctyFile;               // stream text; empty for the cty.csv found
  bool wae = false;                  // with cty: the WAE-only entities count too
  std::string clublogFile;           // stream text; set: calls resolved from Club Log's data
  std::string date;                  // with clublogFile: the time of entries without their own
  std::vector<std::string> entries;  // none: read standard input
};

// Options may come anywhere before "--"; everything else is an entry. False with the problem
// described when an option is unknown or lacks its value.
bool ParseLookupArguments(const std::vector<std::string>& arguments, LookupOptions& options,
                          std::string& problem);

// Runs the whole command on the arguments (without the program name) and gives its exit code.
int RunLookupCommand(const std::vector<std::string>& arguments, CommandStreams& streams,
                     const platform::DataSearch& dataSearch);

}  // namespace quorvane
