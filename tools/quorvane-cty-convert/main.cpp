// quorvane-cty-convert CTY_CSV PREFIX_TXT: makes the program's Prefix.txt from the country-files
// cty.csv data.
#include <iostream>
#include <string_view>

#include "cty_convert.h"
#include "data_files/data_versions.h"
#include "platform/data_folder.h"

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
  const std::string_view name = ProgramName(argc > 0 ? argv[0] : "");
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << quorvane::VersionText(name, quorvane::platform::SystemDataSearch());
    return std::cout.flush() ? 0 : 1;
  }
  if (argc != 3) {
    std::cerr << "usage: " << name
              << " CTY_CSV PREFIX_TXT\n"
                 "       "
              << name
              << " --version\n"
                 "Makes Prefix.txt from the country-files cty.csv data.\n";
    return 2;
  }
  // Writing over the data being read would lose it, whatever name or link leads to it.
  if (quorvane::platform::SameFile(argv[1], argv[2])) {
    std::cerr << name << ": " << argv[2] << " is " << argv[1]
              << ", the data to convert; nothing written\n";
    return 2;
  }
  const int result = quorvane::ConvertCtyFile(argv[1], argv[2], std::cerr);
  if (result != 0) std::cerr << name << ": nothing written\n";
  return result;
}
