#include "text/text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace quorvane {

FieldArray::FieldArray(std::int32_t lower, std::int32_t upper)
    : lower_(lower),
      upper_(upper < lower ? lower : upper),
      elements_(static_cast<std::size_t>(static_cast<std::int64_t>(upper_) - lower_ + 1)) {}

const Text& FieldArray::Get(std::int32_t index) const {
  static const Text empty;
  if (index < lower_ || index > upper_) return empty;
  return elements_[static_cast<std::size_t>(static_cast<std::int64_t>(index) - lower_)];
}

void FieldArray::Set(std::int32_t index, Text value) {
  if (index < lower_ || index > upper_) return;
  elements_[static_cast<std::size_t>(static_cast<std::int64_t>(index) - lower_)] = std::move(value);
}

std::string_view FieldCursor::Next() {
  if (done_) return {};
  std::size_t at = delimiter_.empty() ? std::string_view::npos : rest_.find(delimiter_);
  if (at == std::string_view::npos) {
    std::string_view field = rest_;
    rest_ = {};
    done_ = true;
    return field;
  }
  std::string_view field = rest_.substr(0, at);
  rest_.remove_prefix(at + delimiter_.size());
  return field;
}

std::int32_t CountFields(std::string_view text, std::string_view delimiter) {
  if (delimiter.empty()) return 1;
  std::int32_t count = 1;
  for (std::size_t at = text.find(delimiter); at != std::string_view::npos;
       at = text.find(delimiter, at + delimiter.size())) {
    ++count;
  }
  return count;
}

void SplitFields(std::string_view text, std::string_view delimiter, FieldArray& fields) {
  FieldCursor cursor(text, delimiter);
  for (std::int32_t i = fields.Lower(); i <= fields.Upper(); ++i) {
    fields.Set(i, Text(cursor.Next()));
    if (i == fields.Upper()) break;  // keeps i + 1 from overflowing at INT32_MAX
  }
}

Text RemoveChars(std::string_view text, std::string_view pattern) {
  if (pattern.empty() || pattern.size() > text.size()) return Text(text);
  Text result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(pattern); at != std::string_view::npos;
       at = text.find(pattern, from)) {
    result.append(text.substr(from, at - from));
    from = at + pattern.size();
  }
  result.append(text.substr(from));
  return result;
}

namespace {

// ASCII letters plus the accented lower-case letters of code page 437, whatever the code page
// of the text: the table is fixed, never the locale's.
constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 256; ++b)
    table[b] = static_cast<unsigned char>(b);
  for (int b = 'a'; b <= 'z'; ++b)
    table[b] = static_cast<unsigned char>(b - 0x20);
  table[0x81] = 0x9A;
  table[0x82] = 0x90;
  table[0x84] = 0x8E;
  table[0x86] = 0x8F;
  table[0x87] = 0x80;
  table[0x94] = 0x99;
  table[0xA4] = 0xA5;
  return table;
}

constexpr std::array<unsigned char, 256> kUpperTable = MakeUpperTable();

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return 99;
}

double ReadRadix(std::string_view text, std::size_t pos) {
  int base = 8;
  if (pos < text.size()) {
    switch (text[pos]) {
      case 'H':
      case 'h':
        base = 16;
        ++pos;
        break;
      case 'O':
      case 'o':
      case 'Q':
      case 'q':
        base = 8;
        ++pos;
        break;
      case 'B':
      case 'b':
        base = 2;
        ++pos;
        break;
      default:
        break;  // no marker: octal, and the byte is a digit or the end
    }
  }
  double value = 0;
  for (; pos < text.size(); ++pos) {
    int digit = DigitValue(text[pos]);
    if (digit >= base) break;
    value = value * base + digit;
  }
  return value;
}

constexpr int kSignificantDigits = 18;
constexpr long kExponentCap = 9999;

double ReadDecimal(std::string_view text, std::size_t pos) {
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // Up to 18 significant digits go into the mantissa; later ones only shift the exponent, so
  // they count as zeros.
  std::string digits;
  long scale = 0;
  bool anyDigit = false;
  bool seenPoint = false;
  for (; pos < text.size(); ++pos) {
    char c = text[pos];
    if (c == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    anyDigit = true;
    if (digits.empty() && c == '0') {
      if (seenPoint) --scale;
      continue;
    }
    if (static_cast<int>(digits.size()) < kSignificantDigits) {
      digits.push_back(c);
      if (seenPoint) --scale;
    } else if (!seenPoint) {
      ++scale;
    }
  }
  if (!anyDigit) return 0;
  long exponent = 0;
  if (pos < text.size() &&
      (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' || text[pos] == 'd')) {
    ++pos;
    bool negativeExponent = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      negativeExponent = text[pos] == '-';
      ++pos;
    }
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
      if (exponent <= kExponentCap) exponent = exponent * 10 + (text[pos] - '0');
    }
    if (exponent > kExponentCap) exponent = kExponentCap;
    if (negativeExponent) exponent = -exponent;
  }
  if (digits.empty()) return negative ? -0.0 : 0.0;
  // strtod on a text we formed ourselves: digits and an exponent, no decimal point, so the
  // locale's decimal separator plays no part and the rounding is correct.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%se%ld", digits.c_str(), exponent + scale);
  double value = std::strtod(buffer, nullptr);
  return negative ? -value : value;
}

}  // namespace

Text UpperCase(std::string_view text) {
  Text result(text);
  for (char& c : result)
    c = static_cast<char>(kUpperTable[static_cast<unsigned char>(c)]);
  return result;
}

std::string_view MidView(std::string_view text, std::int64_t start, std::int64_t length) {
  if (start < 1) start = 1;
  if (length <= 0 || static_cast<std::uint64_t>(start) > text.size()) return {};
  std::size_t from = static_cast<std::size_t>(start - 1);
  return text.substr(from, static_cast<std::size_t>(std::min<std::uint64_t>(
                               static_cast<std::uint64_t>(length), text.size() - from)));
}

Text MidText(std::string_view text, std::int64_t start, std::int64_t length) {
  return Text(MidView(text, start, length));
}

int CompareText(std::string_view left, std::string_view right) {
  int order = left.compare(right);  // char_traits<char> compares as unsigned char
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

double TextToNumber(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos]))
    ++pos;
  if (pos == text.size()) return 0;
  if (text[pos] == '&') return ReadRadix(text, pos + 1);
  return ReadDecimal(text, pos);
}

Text NumberToText(double number) {
  char buffer[64];
  if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15) {
    long long whole = static_cast<long long>(number);
    std::snprintf(buffer, sizeof buffer, "%c%lld", whole < 0 ? '-' : ' ',
                  whole < 0 ? -whole : whole);
  } else {
    std::snprintf(buffer, sizeof buffer, "%c%.15G", std::signbit(number) ? '-' : ' ',
                  std::fabs(number));
  }
  return Text(buffer);
}

Text CharText(std::int32_t code) {
  return Text(1, static_cast<char>(static_cast<unsigned char>(code & 0xFF)));
}

std::int32_t RoundToInt32(double value) {
  if (std::isnan(value)) return 0;
  double rounded = std::nearbyint(value);  // the default mode: to nearest, halves to even
  if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace quorvane
