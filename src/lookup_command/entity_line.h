// quorvane-lookup --cty and --clublog: whole call signs resolved to their entity, one line per
// entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "api/data_source.h"

namespace quorvane {

// Appends the answer to one entry: the line as shown (the entry, its controls already glyphs,
// with the tab and time a dated line came with), a tab and the entity's name, empty when there
// is none (unresolved, or an invalid operation). The data's texts are shown as the entry is: no
// name can add a line or a column.
//
// With fields, the entity's primary prefix, name, DXCC number, continent, CQ zone, ITU zone,
// latitude, longitude and UTC offset follow the line instead, the numbers as the data writes
// them, every column there (empty where there is nothing) so that the columns line up. A dated
// line that came without a time of its own gets shownWhen first (the default time as shown),
// so that every line has the time column. Latitude is North-positive and longitude
// East-positive, in degrees, whatever the data's own sign; a maritime or aeronautical mobile
// call has DXCC 0 and no zones or position.
void AppendEntityLine(std::string_view shownLine, std::string_view shownWhen, const Entity& entity,
                      const EntityTexts& texts, bool fields, std::string& out);

// Writes answers' lines as AppendEntityLine does. The fields of an answer whose texts are the
// same as an earlier one's (EntityTexts::same) are copied from the fields made then: the lines
// of a run mostly repeat a few thousand answers.
class EntityLineWriter {
 public:
  void Append(std::string_view shownLine, std::string_view shownWhen, const Entity& entity,
              const EntityTexts& texts, bool fields, std::string& out);

 private:
  static constexpr int kSlotBits = 12;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
  static constexpr std::size_t kMadeBytes = std::size_t{1} << 20;
  struct Made {
    const void* same = nullptr;
    std::uint32_t at = 0;  // in made_
    std::uint32_t size = 0;
  };
  std::vector<Made> slots_;
  std::string made_;
};

}  // namespace quorvane
