#include "convert_command/convert_command.h"

#include <sstream>

#include "command_line/argument_parser.h"
#include "command_line/command_text.h"
#include "convert_command/cty_convert.h"

namespace quorvane {

namespace {

std::string Synopsis(std::string_view program) {
  const std::string name(program);
  return "Usage: " + name + " [--] CTY_CSV PREFIX_TXT\n       " + name +
         " -h | --help | -V | --version\n";
}

}  // namespace

int RunCtyConvertCommand(std::string_view program, const std::vector<std::string>& arguments,
                         platform::CommandStreams& streams,
                         const platform::DataSearch& dataSearch) {
  bool help = false;
  bool version = false;
  command_line::ArgumentParser parser;
  parser.Flag("help", 'h', help).EndsParse();
  parser.Flag("version", 'V', version);
  std::vector<std::string> files;
  command_line::ParseResult result = parser.Parse(arguments, files);
  if (result.ok && !help && !version && files.size() != 2) {
    result = {false, files.size() < 2 ? "two files needed: CTY_CSV and PREFIX_TXT"
                                      : "two files only: CTY_CSV and PREFIX_TXT"};
  }
  if (!result.ok) {
    return command_line::UsageError(streams, program, result.problem, Synopsis(program));
  }
  if (help) {
    return command_line::WriteAnswer(
        streams, program,
        Synopsis(program) +
            "Makes Prefix.txt, the data of the Quorvane dialogue and of quorvane-lookup, from\n"
            "the country-files cty.csv data: CTY_CSV is read, PREFIX_TXT written whole or not\n"
            "at all.\n"
            "\n"
            "  -V, --version  show the program's version and that of the data it finds\n"
            "  -h, --help     show this help and end\n");
  }
  if (version) {
    return command_line::WriteAnswer(streams, program,
                                     command_line::VersionText(program, dataSearch));
  }
  // Writing over the data being read would lose it, whatever name or link leads to it.
  if (platform::SameFile(files[0], files[1])) {
    streams.WriteError(command_line::Message(
        program, files[1], "is " + files[0] + ", the data to convert; nothing written"));
    return command_line::kExitUsage;
  }
  std::ostringstream errors;
  const int status = ConvertCtyFile(files[0], files[1], errors);
  streams.WriteError(errors.str());
  if (status != 0) streams.WriteError(command_line::Message(program, "nothing written"));
  return status;
}

}  // namespace quorvane
