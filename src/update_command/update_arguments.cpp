#include "update_command/update_arguments.h"

#include "command_line/argument_parser.h"

namespace quorvane {

std::string UpdateSynopsis(std::string_view program) {
  const std::string name(program);
  return "Usage: " + name + " [--cty-url URL] [--clublog-url URL]\n" +
         std::string(8 + name.size(), ' ') + "[--force | --check | --rollback]\n" + "       " +
         name + " -h | --help | -V | --version\n";
}

std::string UpdateHelp(std::string_view program) {
  return UpdateSynopsis(program) +
         "Downloads the current cty data (and Club Log's, with a Club Log key) and\n"
         "installs it into the user's data folder, where every command finds it.\n"
         "\n"
         "      --cty-url URL      where cty.csv is published\n"
         "      --clublog-url URL  where Club Log's cty.xml.gz is published (the key is\n"
         "                         added)\n"
         "      --force            install even data older than, or the same as, the\n"
         "                         installed\n"
         "      --check            say whether newer data is published; change nothing\n"
         "                         (exit status 0: current, 3: newer data published,\n"
         "                         1: unknown)\n"
         "      --rollback         go back to the data installed before the last update\n"
         "  -V, --version          show the program's version and that of the data it\n"
         "                         finds\n"
         "  -h, --help             show this help and end\n"
         "\n"
         "The Club Log key comes from QUORVANE_CLUBLOG_KEY or the file clublog-key in the\n"
         "user's configuration folder (readable by its owner only), never from the command\n"
         "line.\n";
}

bool ParseUpdateArguments(const std::vector<std::string>& arguments, UpdateOptions& options,
                          std::string& error) {
  const auto url = [](std::string& field) {
    return [&field](const std::string& value, std::string& problem) {
      if (!value.starts_with("http://") && !value.starts_with("https://")) {
        problem = "not an http:// or https:// URL";
        return false;
      }
      field = value;
      return true;
    };
  };
  command_line::ArgumentParser parser;
  parser.Flag("help", 'h', options.help).EndsParse();
  parser.Flag("version", 'V', options.version);
  parser.Value("cty-url", 0, url(options.ctyUrl));
  parser.Value("clublog-url", 0, url(options.clublogUrl));
  parser.Flag("force", 0, options.force);
  parser.Flag("check", 0, options.check);
  parser.Flag("rollback", 0, options.rollback);
  std::vector<std::string> operands;
  const command_line::ParseResult result = parser.Parse(arguments, operands);
  if (!result.ok) {
    error = result.problem;
    return false;
  }
  if (options.help) return true;
  if (!operands.empty()) {
    error = "unexpected argument " + operands.front();
    return false;
  }
  if (int(options.force) + int(options.check) + int(options.rollback) > 1) {
    error = "--force, --check and --rollback exclude each other";
    return false;
  }
  return true;
}

}  // namespace quorvane
