#include "adif_command/adif_options.h"

#include <filesystem>

#include "command_line/argument_parser.h"
#include "command_line/data_opener.h"
#include "geo/locator.h"
#include "platform/data_folder.h"

namespace quorvane {

namespace {

// The input log from the arguments that are no options, and the options that exclude each
// other.
bool CheckAdifOptions(const std::vector<std::string>& inputs, AdifOptions& options,
                      std::string& problem) {
  if (inputs.size() > 1) {
    problem = "one input log at most, not " + std::to_string(inputs.size());
    return false;
  }
  if (!inputs.empty() && inputs[0] != "-") options.inputFile = inputs[0];
  if (!options.ctyFile.empty() && options.clublog) {
    problem = "--cty and --clublog name two kinds of data: give one";
    return false;
  }
  if (options.inPlace && !options.outputFile.empty()) {
    problem = "-o and --in-place name two destinations: give one";
    return false;
  }
  if (options.inPlace && options.inputFile.empty()) {
    problem = "--in-place needs an input file";
    return false;
  }
  if (options.annotate.from && (options.annotate.targets & kTargetDistance) == 0) {
    problem = "--from is the station's place for DISTANCE, which --fields does not name";
    return false;
  }
  return true;
}

}  // namespace

bool ParseAdifArguments(const std::vector<std::string>& arguments, AdifOptions& options,
                        std::string& problem) {
  command_line::ArgumentParser parser;
  parser.Flag("help", 'h', options.help).EndsParse();
  parser.Flag("version", 'V', options.version);
  parser.Value("cty", 0, options.ctyFile);
  parser.OptionalValue("clublog", 0, options.clublog, options.clublogFile,
                       command_line::NamesDataFile);
  parser.Flag("overwrite", 0, options.annotate.overwrite);
  parser.Value("fields", 0, [&options](const std::string& list, std::string& why) {
    return ParseAdifTargets(list, options.annotate.targets, why);
  });
  parser.Value("from", 0, [&options](const std::string& locator, std::string& why) {
    GeoPosition position;
    if (!LocatorToPosition(locator, position, why)) {
      why = "--from: " + why;
      return false;
    }
    options.annotate.from = position;
    return true;
  });
  parser.Value("report", 0, options.reportFile);
  parser.Value("output", 'o', options.outputFile);
  parser.Flag("in-place", 0, options.inPlace);
  std::vector<std::string> inputs;
  const command_line::ParseResult result = parser.Parse(arguments, inputs);
  if (!result.ok) {
    problem = result.problem;
    return false;
  }
  return options.help || options.version || CheckAdifOptions(inputs, options, problem);
}

bool CheckDestinations(const AdifOptions& options, const std::string& dataFile,
                       std::string& problem) {
  const struct Named {
    const char* what;
    const std::string& path;
  } log{"the input log", options.inputFile}, data{"the data", dataFile},
      destination{options.inPlace ? "--in-place" : "-o",
                  options.inPlace ? options.inputFile : options.outputFile},
      report{"--report", options.reportFile};
  const auto clash = [&](const Named& write, const Named& other) {
    if (write.path.empty() || other.path.empty() || platform::IsDevice(write.path)) return false;
    // Two destinations not there yet are one when their names lead to one place.
    std::error_code ignored;
    if (!platform::SameFile(write.path, other.path) &&
        std::filesystem::absolute(write.path, ignored).lexically_normal() !=
            std::filesystem::absolute(other.path, ignored).lexically_normal()) {
      return false;
    }
    problem = std::string(write.what) + " " + write.path + " is " + other.what + " " + other.path +
              "; nothing written";
    return true;
  };
  // --in-place writes the input log over itself by design, through a file of its own.
  return !((!options.inPlace && clash(destination, log)) || clash(destination, data) ||
           clash(report, log) || clash(report, data) || clash(report, destination));
}

}  // namespace quorvane
