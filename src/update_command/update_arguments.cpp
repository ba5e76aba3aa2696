#include "update_command/update_arguments.h"

namespace quorvane {

std::string UpdateUsage(const std::string& program) {
  return "usage: " + program +
         " [--cty-url URL] [--clublog-url URL] [--force | --check | --rollback]\n"
         "       " +
         program +
         " --help | --version\n"
         "Downloads the current cty data (and Club Log's, with a Club Log key) and installs it\n"
         "into the user's data folder.\n"
         "  --cty-url URL      where cty.csv is published\n"
         "  --clublog-url URL  where Club Log's cty.xml.gz is published (the key is added)\n"
         "  --force            install even data older than, or the same as, the installed\n"
         "  --check            say whether newer data is published; change nothing\n"
         "                     (exit status 0: current, 3: newer data published, 1: unknown)\n"
         "  --rollback         go back to the data installed before the last update\n"
         "The Club Log key comes from QUORVANE_CLUBLOG_KEY or the file clublog-key in the\n"
         "user's configuration folder (readable by its owner only).\n";
}

bool ParseUpdateArguments(const std::vector<std::string>& arguments, UpdateOptions& options,
                          std::string& error) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string* url = nullptr;
    std::string name = argument;
    std::string value;
    bool hasValue = false;
    if (const std::size_t equals = argument.find('=');
        argument.starts_with("--") && equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      hasValue = true;
    }
    if (name == "--cty-url") url = &options.ctyUrl;
    if (name == "--clublog-url") url = &options.clublogUrl;
    if (url != nullptr) {
      if (!hasValue) {
        if (i + 1 == arguments.size()) {
          error = name + " needs a URL";
          return false;
        }
        value = arguments[++i];
      }
      if (!value.starts_with("http://") && !value.starts_with("https://")) {
        error = name + ": not an http:// or https:// URL";
        return false;
      }
      *url = value;
      continue;
    }
    if (hasValue) {
      error = "unknown option " + name;
      return false;
    }
    if (argument == "--force") {
      options.force = true;
    } else if (argument == "--check") {
      options.check = true;
    } else if (argument == "--rollback") {
      options.rollback = true;
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument.starts_with("-")) {
      error = "unknown option " + argument;
      return false;
    } else {
      error = "unexpected argument " + argument;
      return false;
    }
  }
  if (int(options.force) + int(options.check) + int(options.rollback) > 1) {
    error = "--force, --check and --rollback exclude each other";
    return false;
  }
  return true;
}

}  // namespace quorvane
