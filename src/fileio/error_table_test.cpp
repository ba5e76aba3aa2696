#include "fileio/error_table.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(ErrorTableTest, EveryNumberHasItsText) {
  const struct {
    int number;
    const char* text;
  } cases[] = {
      {0, "No Error"},
      {5, "Illegal function call"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {9, "Subscript/Pointer out of range"},
      {11, "Division by zero"},
      {24, "Device timeout"},
      {51, "Internal error"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {54, "Bad file mode"},
      {55, "File is open"},
      {57, "Device I/O error"},
      {58, "File already exists"},
      {61, "Disk full"},
      {62, "Input past end"},
      {63, "Bad record number"},
      {64, "Bad file name"},
      {67, "Too many files"},
      {68, "Device unavailable"},
      {69, "Comm error"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {72, "Disk media error"},
      {74, "Rename across disks"},
      {75, "Path/file access error"},
      {76, "Path not found"},
      {98, "XPrint Preview error"},
      {99, "Object error"},
      {241, "Global memory corrupt"},
      {242, "String space corrupt"},
      // Not in the table: the empty text; outside 0 to 255: taken as 0.
      {1, ""},
      {255, ""},
      {256, "No Error"},
      {300, "No Error"},
      {-1, "No Error"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorText(c.number), c.text) << c.number;
}

TEST(ErrorTableTest, WindowsCodesMapToErrorNumbers) {
  const struct {
    std::uint32_t code;
    int number;
  } cases[] = {
      {0, 0},   {1, 75},  {2, 53},   {3, 76},   {4, 67},    {5, 70},          {6, 51},  {7, 241},
      {8, 7},   {9, 241}, {10, 241}, {13, 51},  {14, 7},    {15, 68},         {16, 75}, {17, 74},
      {18, 53}, {19, 70}, {20, 68},  {21, 71},  {22, 51},   {23, 72},         {24, 51}, {25, 72},
      {31, 72}, {32, 70}, {33, 70},  {34, 72},  {36, 70},   {37, 75},         {38, 62}, {39, 61},
      {40, 75}, {87, 5},  {112, 61}, {206, 75}, {1117, 75}, {0xFFFFFFFF, 75},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MapSystemError(c.code), c.number) << c.code;
}

TEST(ErrorTableDeathTest, FatalNumbersEndTheProcessSilently) {
  ErrorNumber errorNumber = 0;
  RaiseError(errorNumber, 240);
  EXPECT_EQ(errorNumber, 240);
  EXPECT_EXIT(RaiseError(errorNumber, 241), ::testing::ExitedWithCode(255), "^$");
  EXPECT_EXIT(RaiseError(errorNumber, 242), ::testing::ExitedWithCode(255), "^$");
}

}  // namespace
}  // namespace quorvane
