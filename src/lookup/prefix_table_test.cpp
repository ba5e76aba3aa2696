#include "lookup/prefix_table.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(PrefixTableTest, NewTableIsEmptyAndCellsHoldWhatIsSet) {
  PrefixTable table;
  EXPECT_EQ(table.GetCell(0, 1), "");
  EXPECT_EQ(table.GetCell(640, 8), "");
  table.SetCell(640, 8, "AA AB");
  table.SetCell(1, 0, "first");
  EXPECT_EQ(table.GetCell(640, 8), "AA AB");
  EXPECT_EQ(table.GetCell(1, 0), "first");
}

TEST(PrefixTableTest, OutOfBoundsReadsEmptyWritesNothingAndCountsAsError9) {
  PrefixTable table;
  struct Cell {
    std::int32_t entry, field;
  } outside[] = {{641, 1}, {-1, 1}, {1, 9}, {1, -1}, {2147483647, 0}, {0, -2147483647 - 1}};
  for (const Cell& c : outside) {
    ErrorNumber writeError = 0;
    table.SetCell(c.entry, c.field, "x", &writeError);
    ErrorNumber readError = 0;
    EXPECT_EQ(table.GetCell(c.entry, c.field, &readError), "");
    EXPECT_EQ(writeError, 9);
    EXPECT_EQ(readError, 9);
  }
  ErrorNumber inside = 0;
  table.SetCell(640, 8, "y", &inside);
  EXPECT_EQ(table.GetCell(640, 8, &inside), "y");
  EXPECT_EQ(inside, 0);
}

}  // namespace
}  // namespace quorvane
