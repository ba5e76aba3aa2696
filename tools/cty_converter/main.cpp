// cty_converter CTY_CSV PREFIX_TXT: makes the program's Prefix.txt from the country-files
// cty.csv data.
#include <iostream>

#include "cty_convert.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: cty_converter CTY_CSV PREFIX_TXT\n"
                 "Makes Prefix.txt from the country-files cty.csv data.\n";
    return 2;
  }
  const int result = quorvane::ConvertCtyFile(argv[1], argv[2], std::cerr);
  if (result != 0) std::cerr << "cty_converter: nothing written\n";
  return result;
}
