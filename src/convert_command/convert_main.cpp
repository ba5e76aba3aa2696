// quorvane-cty-convert CTY_CSV PREFIX_TXT: makes the program's Prefix.txt from the country-files
// cty.csv data.
#include <string>
#include <string_view>
#include <vector>

#include "convert_command/convert_command.h"
#include "platform/data_folder.h"
#include "platform/standard_streams.h"

namespace {

// The name the user called it by (the build's or the installed one), for its messages.
std::string_view ProgramName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  if (path.size() > 4 && (path.ends_with(".exe") || path.ends_with(".EXE"))) {
    path.remove_suffix(4);
  }
  return path.empty() ? std::string_view("quorvane-cty-convert") : path;
}

}  // namespace

int main(int argc, char** argv) {
  quorvane::platform::PrepareStandardStreams();
  quorvane::platform::SystemStreams streams;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return quorvane::RunCtyConvertCommand(ProgramName(argc > 0 ? argv[0] : ""), arguments, streams,
                                        quorvane::platform::SystemDataSearch());
}
