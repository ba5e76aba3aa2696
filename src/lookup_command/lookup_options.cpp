#include "lookup_command/lookup_options.h"

#include "clublog/clublog_time.h"
#include "command_line/argument_parser.h"
#include "command_line/data_opener.h"
#include "geo/locator.h"
#include "platform/input_file.h"

namespace quorvane {

namespace {

// The data's options that exclude each other or go only with another; --data names the file of
// the mode chosen.
bool CheckDataOptions(LookupOptions& options, std::string& problem) {
  if (options.cty && options.clublog) {
    problem = "--cty and --clublog name kinds of data: give one";
    return false;
  }
  std::string& modeFile = options.clublog ? options.clublogFile : options.ctyFile;
  if ((options.cty || options.clublog) && !options.dataFile.empty()) {
    if (!modeFile.empty()) {
      problem = "--data and --" + std::string(options.clublog ? "clublog" : "cty") +
                " both name a file: give one";
      return false;
    }
    modeFile = options.dataFile;
    options.dataFile.clear();
  }
  if (!options.date.empty() && !options.clublog) {
    problem = "--date goes with --clublog";
    return false;
  }
  ClublogTime time = 0;
  if (!options.date.empty() && !ParseContactTime(options.date, time)) {
    problem = "--date: no time: " + options.date;
    return false;
  }
  if (options.wae && !options.cty) {
    problem = "--wae goes with --cty";
    return false;
  }
  return true;
}

// The output's options, and the locator mode's, that exclude each other or go only with another.
bool CheckOutputOptions(const LookupOptions& options, std::string& problem) {
  if (options.formatted && options.fields) {
    problem = "--fields and --format choose the output: give one";
    return false;
  }
  if (options.header && (!options.formatted || options.format == AnswerFormat::kJson)) {
    problem = "--header goes with --format=tsv or --format=csv";
    return false;
  }
  if (options.locator && (options.cty || options.clublog)) {
    problem =
        "--locator and --" + std::string(options.cty ? "cty" : "clublog") + " name modes: give one";
    return false;
  }
  if (options.locator && (!options.dataFile.empty() || options.fields)) {
    problem = std::string(options.fields ? "--fields" : "--data") + " does not go with --locator";
    return false;
  }
  // The prefix mode is the dialogue's, which knows no place of the user's.
  if (!options.from.empty() && !options.locator && !options.cty && !options.clublog) {
    problem = "--from goes with --cty, --clublog or --locator";
    return false;
  }
  if (!options.from.empty() && !options.locator && !options.formatted) {
    problem = "--from goes with --format in the --cty and --clublog modes";
    return false;
  }
  return true;
}

}  // namespace

bool ParseLookupArguments(const std::vector<std::string>& arguments, LookupOptions& options,
                          std::string& problem) {
  command_line::ArgumentParser parser;
  parser.Flag("help", 'h', options.help).EndsParse();
  parser.Flag("version", 'V', options.version);
  parser.Flag("data-folder", 0, options.dataFolder);
  parser.Value("data", 0, options.dataFile);
  parser.OptionalValue("cty", 0, options.cty, options.ctyFile, command_line::NamesDataFile);
  parser.OptionalValue("clublog", 0, options.clublog, options.clublogFile,
                       command_line::NamesDataFile);
  parser.Value("date", 0, options.date);
  parser.Flag("wae", 0, options.wae);
  parser.Flag("fields", 0, options.fields);
  parser.Value("format", 0, [&options](const std::string& format, std::string& why) {
    options.formatted = ParseAnswerFormat(format, options.format);
    if (!options.formatted) why = "--format is tsv, csv or json, not " + format;
    return options.formatted;
  });
  parser.Flag("header", 0, options.header);
  parser.Flag("locator", 0, options.locator);
  parser.Value("from", 0, [&options](const std::string& locator, std::string& why) {
    std::string error;
    if (!LocatorToPosition(locator, options.fromPosition, error)) {
      why = "--from: not a locator: " + locator + ": " + error;
      return false;
    }
    options.from = locator;
    return true;
  });
  const command_line::ParseResult result = parser.Parse(arguments, options.entries);
  if (!result.ok) {
    problem = result.problem;
    return false;
  }
  return options.help ||
         (CheckDataOptions(options, problem) && CheckOutputOptions(options, problem));
}

bool ShowsPaths(const LookupOptions& options) {
  return options.locator || ((options.cty || options.clublog) && options.formatted);
}

bool ReadFromSetting(const std::string& configFolder, LookupOptions& options,
                     std::string& problem) {
  if (configFolder.empty()) return true;
  const std::string place = configFolder + "/" + std::string(kFromFileName);
  platform::InputFile file;
  std::string error;
  platform::OpenFailure failure = platform::OpenFailure::kOther;
  if (!file.Open(place, error, &failure)) {
    if (failure == platform::OpenFailure::kMissing) return true;
    problem = place + ": " + error;
    return false;
  }
  // A locator and its line end fit many times over; more is no locator anyway.
  char start[256];
  const std::ptrdiff_t count = file.Read(start, sizeof start, error);
  if (count < 0) {
    problem = place + ": " + error;
    return false;
  }
  std::string_view line(start, static_cast<std::size_t>(count));
  line = line.substr(0, line.find_first_of("\r\n"));
  const std::size_t first = line.find_first_not_of(" \t");
  line = first == std::string_view::npos ? std::string_view() : line.substr(first);
  line = line.substr(0, line.find_last_not_of(" \t") + 1);
  if (line.empty()) return true;
  if (!LocatorToPosition(line, options.fromPosition, error)) {
    problem = place + ": not a locator: " + error;
    return false;
  }
  options.from = line;
  return true;
}

}  // namespace quorvane
