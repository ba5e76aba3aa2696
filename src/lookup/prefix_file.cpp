#include "lookup/prefix_file.h"

namespace quorvane {

std::string_view PrefixFileVersion(std::string_view headerLine) {
  while (!headerLine.empty() && (headerLine.back() == '\r' || headerLine.back() == '\n'))
    headerLine.remove_suffix(1);
  while (!headerLine.empty()) {
    const std::size_t tab = headerLine.find('\t');
    const std::string_view column = headerLine.substr(0, tab);
    if (column.size() == kVersionMarker.size() + 8 && column.starts_with(kVersionMarker) &&
        column.find_first_not_of("0123456789", kVersionMarker.size()) == std::string_view::npos) {
      return column.substr(kVersionMarker.size());
    }
    if (tab == std::string_view::npos) break;
    headerLine.remove_prefix(tab + 1);
  }
  return {};
}

}  // namespace quorvane
