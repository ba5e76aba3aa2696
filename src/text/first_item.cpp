#include "text/first_item.h"

namespace quorvane {

std::u16string_view FirstItem(std::u16string_view line) {
  const std::size_t start = line.find_first_not_of(u' ');
  if (start == std::u16string_view::npos) return {};
  std::u16string_view item = line.substr(start);
  if (item.front() == u'"') {
    item.remove_prefix(1);
    return item.substr(0, item.find(u'"'));
  }
  item = item.substr(0, item.find(u','));
  const std::size_t last = item.find_last_not_of(u' ');
  return last == std::u16string_view::npos ? std::u16string_view{} : item.substr(0, last + 1);
}

}  // namespace quorvane
