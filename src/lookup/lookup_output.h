// The only way the lookup logic reaches the screen, so the search and the loader run and are
// tested with no console at all.
#pragma once

#include <string_view>

namespace quorvane {

class LookupOutput {
 public:
  virtual ~LookupOutput() = default;

  // Blanks the whole screen in the current colours, cursor to the top-left corner.
  virtual void ClearScreen() = 0;
  // Writes at the cursor without ending the line.
  virtual void WriteText(std::string_view text) = 0;
  // Writes the number as NumberToText forms it, followed by one space.
  virtual void WriteNumber(double number) = 0;
  // Cursor to the start of the next line, scrolling up from the last one.
  virtual void EndLine() = 0;
  // Waits for any key; the key is not used.
  virtual void WaitForKey() = 0;
};

}  // namespace quorvane
