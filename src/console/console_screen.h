// The console screen: the pages, caption, size, colours and cursor of the console window, and
// text output with the program's own wrapping and scrolling. Every character is put into its
// cell directly, so the console's own output modes never matter; wrapping at the right edge,
// scrolling at the bottom and the cursor are all done here.
//
// Scrolling is lazy: a write that fills the bottom-right cell leaves the screen unscrolled and
// sets wrapPending, and the scroll comes only when more output follows, so a result that ends
// exactly at the bottom of the screen stays fully visible.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fileio/error_number.h"
#include "platform/console_host.h"

namespace quorvane {

inline constexpr std::int32_t kPageCount = 8;

struct ConsoleScreenState {
  // Pages 1 to 8 at indices 0 to 7; an empty slot is a page not created yet.
  std::array<std::optional<platform::ConsoleHandle>, kPageCount> pages;
  std::int32_t outputPage = 1;
  std::int32_t shownPage = 1;
  std::int32_t foreground = 7;
  std::int32_t background = 0;
  bool wrapPending = false;
  platform::WindowHandle consoleWindow = platform::kNoWindow;
  std::uint32_t cursorSize = 10;
  bool cursorVisible = true;
  bool cursorRestorePending = false;
};

class ConsoleScreen {
 public:
  explicit ConsoleScreen(platform::ConsoleHost& host) : host_(host) {}

  // Takes the console's screen buffer as page 1 and reads the cursor shape from it, or else
  // from the process's standard output.
  void StartConsoleScreen(platform::ConsoleHandle outputHandle,
                          platform::ConsoleHandle standardOutput);

  // Pages outside 1..8 are ignored; a page is created on first use.
  void SelectOutputPage(std::int32_t page);
  void ShowScreenPage(std::int32_t page);
  void SetWindowCaption(std::string_view text);
  // Buffer and window become columns x rows. On failure the buffer size is put back and
  // errorNumber (when given) becomes 5.
  bool SetScreenSize(std::int32_t columns, std::int32_t rows, ErrorNumber* errorNumber);
  // A colour outside 0..15 keeps the current one.
  void SetTextColor(std::int32_t foreground, std::int32_t background);
  // 0 hides the cursor, a negative size shows it as it was, a positive one shows it with that
  // size (10..99).
  void SetCursorVisible(std::int32_t size);

  void ClearScreen();
  void WriteText(std::string_view text);
  void EndLine();
  // The number as NumberToText forms it, then one space.
  void WriteNumber(double number);
  // The writer under all output: each code unit takes one cell, control characters included.
  void WriteCells(std::u16string_view units);

  // One cell back, across the start of a row to the end of the row above.
  void CursorBack();
  void TemporarilyShowCursor();
  void TemporarilyHideCursor();
  void RestoreCursor();

  void ScrollUp();
  // A column or row outside the buffer keeps the cursor's current one.
  void MoveCursor(std::int32_t column, std::int32_t row);
  bool ResizePages(std::int32_t columns, std::int32_t rows);
  platform::WindowHandle FindConsoleWindow();

  const ConsoleScreenState& State() const { return state_; }
  platform::ConsoleHandle OutputHandle() const { return PageHandle(state_.outputPage); }

 private:
  platform::ConsoleHandle PageHandle(std::int32_t page) const;
  // The output page's size and cursor; false when it cannot be read or makes no sense.
  bool ReadOutputPage(platform::ScreenBufferInfo& info);
  bool EnsurePage(std::int32_t page);
  std::uint16_t Attribute() const;
  void ScrollUp(platform::Coord size);
  void MoveCursor(const platform::ScreenBufferInfo& info, std::int32_t column, std::int32_t row);
  void ApplyCursorShape(bool visible);
  void HideCursorOf(platform::ConsoleHandle page);

  platform::ConsoleHost& host_;
  ConsoleScreenState state_;
};

}  // namespace quorvane
