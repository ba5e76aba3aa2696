#include "fileio/error_table.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace quorvane {
namespace {

// A few texts the program shows, and the table's edges: numbers without a text give the empty
// text, numbers outside 0 to 255 are taken as 0.
TEST(ErrorTableTest, TextsOfNumbers) {
  const struct {
    int number;
    const char* text;
  } cases[] = {
      {0, "No Error"},
      {53, "File not found"},
      {64, "Bad file name"},
      {70, "Permission denied"},
      {76, "Path not found"},
      {242, "String space corrupt"},
      {1, ""},
      {255, ""},
      {256, "No Error"},
      {-1, "No Error"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorText(c.number), c.text) << c.number;
}

// The table's shape: every number a Windows code can turn into has a text to show, short of the
// fatal ones, which end the program before any text is shown.
TEST(ErrorTableTest, EveryNumberFromAWindowsCodeHasAText) {
  for (std::uint32_t code = 0; code <= 2000; ++code) {
    const int number = MapSystemError(code);
    if (number < 241) {
      EXPECT_NE(ErrorText(number), "") << "code " << code << ", number " << number;
    }
  }
}

TEST(ErrorTableTest, WindowsCodesMapToErrorNumbers) {
  const struct {
    std::uint32_t code;
    int number;
  } cases[] = {
      {0, 0},   {2, 53},  {3, 76},   {5, 70},   {7, 241},         {8, 7},
      {32, 70}, {38, 62}, {112, 61}, {206, 75}, {0xFFFFFFFF, 75},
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

TEST(ErrorTableDeathTest, TheFatalExitStepRunsOnceBeforeTheEnd) {
  static int runs = 0;
  SetFatalExitStep(
      [](void* context) {
        ++runs;
        std::fputs(static_cast<const char*>(context), stderr);
        ErrorNumber inner = 0;
        RaiseError(inner, 241);  // ends the process without running the step again
      },
      const_cast<char*>("answers sent\n"));
  ErrorNumber errorNumber = 0;
  EXPECT_EXIT(RaiseError(errorNumber, 241), ::testing::ExitedWithCode(255), "^answers sent\n$");
  SetFatalExitStep(nullptr, nullptr);
  RaiseError(errorNumber, 240);
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace quorvane
