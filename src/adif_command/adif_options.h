// quorvane-adif's command line: the data, the fields to fill, the log read and the files
// written, and the checks that they go together.
#pragma once

#include <string>
#include <vector>

#include "adif/adif_annotator.h"

namespace quorvane {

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

// What the run would write over: a destination (the log's, the report) that is one of the files
// it reads or the other destination, under any name or link, would lose that file's contents.
// Devices (/dev/null) replace nothing. False, with the problem, for such a destination.
bool CheckDestinations(const AdifOptions& options, const std::string& dataFile,
                       std::string& problem);

}  // namespace quorvane
