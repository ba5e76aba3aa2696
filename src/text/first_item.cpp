#include "text/first_item.h"

#include "text/short_bytes.h"

namespace quorvane {

namespace {

template <class Char>
std::basic_string_view<Char> FirstItemOf(std::basic_string_view<Char> line) {
  using View = std::basic_string_view<Char>;
  const std::size_t start = line.find_first_not_of(Char(' '));
  if (start == View::npos) return {};
  View item = line.substr(start);
  if (item.front() == Char('"')) {
    item.remove_prefix(1);
    return item.substr(0, item.find(Char('"')));
  }
  item = item.substr(0, item.find(Char(',')));
  const std::size_t last = item.find_last_not_of(Char(' '));
  return last == View::npos ? View{} : item.substr(0, last + 1);
}

}  // namespace

std::u16string_view FirstItem(std::u16string_view line) {
  return FirstItemOf(line);
}

std::string_view FirstItem(std::string_view line) {
  // Nearly every line is one call with no blank, quote or comma in it: the item as it stands.
  if (!line.empty() && !HoldsAnyByte(line, ' ', '"', ',')) return line;
  return FirstItemOf(line);
}

}  // namespace quorvane
