// Byte-string operations that the lookup rests on. A Text is a plain byte string in the ANSI
// code page: any byte, NUL included, compared as unsigned. Every operation is pure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

using Text = std::string;

// A one-dimensional array of texts with explicit inclusive bounds, as the data's fields are
// numbered from 1.
class FieldArray {
 public:
  FieldArray(std::int32_t lower, std::int32_t upper);

  std::int32_t Lower() const { return lower_; }
  std::int32_t Upper() const { return upper_; }

  // Reading outside the bounds gives the empty text; writing there does nothing.
  const Text& Get(std::int32_t index) const;
  void Set(std::int32_t index, Text value);

 private:
  std::int32_t lower_;
  std::int32_t upper_;
  std::vector<Text> elements_;
};

// Walks the fields of a text separated by a delimiter without copying them: occurrences of the
// delimiter never overlap, and n occurrences make n + 1 fields.
class FieldCursor {
 public:
  FieldCursor(std::string_view text, std::string_view delimiter)
      : rest_(text), delimiter_(delimiter) {}

  // The next field; once the text is used up, every further call gives an empty field.
  std::string_view Next();

 private:
  std::string_view rest_;
  std::string_view delimiter_;
  bool done_ = false;
};

std::int32_t CountFields(std::string_view text, std::string_view delimiter);
void SplitFields(std::string_view text, std::string_view delimiter, FieldArray& fields);
Text RemoveChars(std::string_view text, std::string_view pattern);
Text UpperCase(std::string_view text);
// Bytes from 1-based position start, at most length of them.
std::string_view MidView(std::string_view text, std::int64_t start, std::int64_t length);
Text MidText(std::string_view text, std::int64_t start, std::int64_t length);
// Negative, zero or positive, byte by byte as unsigned values; a proper prefix is smaller.
int CompareText(std::string_view left, std::string_view right);
double TextToNumber(std::string_view text);
Text NumberToText(double number);
Text CharText(std::int32_t code);

// Rounds to the nearest whole number, halves to the even neighbour, clamped to the 32-bit range
// (NaN gives 0).
std::int32_t RoundToInt32(double value);

}  // namespace quorvane
