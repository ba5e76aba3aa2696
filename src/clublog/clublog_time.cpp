#include "clublog/clublog_time.h"

#include <chrono>

namespace quorvane {

namespace {

// Reads count digits at text[at], moving at past them.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  at += count;
  return true;
}

bool Take(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (Howard Hinnant's
// days_from_civil).
std::int64_t DaysFromCivil(int year, int month, int day) {
  const int y = year - (month <= 2);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

struct Parts {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

bool ToTime(const Parts& p, ClublogTime& time) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (p.month < 1 || p.month > 12 || p.day < 1) return false;
  if (p.day > kDays[p.month - 1] + (p.month == 2 && IsLeapYear(p.year))) return false;
  if (p.hour > 23 || p.minute > 59 || p.second > 59) return false;
  time = DaysFromCivil(p.year, p.month, p.day) * 86400 + p.hour * 3600 + p.minute * 60 + p.second;
  return true;
}

// +HH:MM or -HH:MM after a local time: how far ahead of UTC it is, in seconds.
bool ReadOffset(std::string_view text, std::size_t& at, ClublogTime& offset) {
  if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return false;
  const bool ahead = text[at++] == '+';
  int hours = 0;
  int minutes = 0;
  if (!ReadNumber(text, at, 2, hours) || !Take(text, at, ':') ||
      !ReadNumber(text, at, 2, minutes) || hours > 23 || minutes > 59)
    return false;
  offset = (hours * 3600 + minutes * 60) * (ahead ? 1 : -1);
  return true;
}

bool ReadDashedDate(std::string_view text, std::size_t& at, Parts& p) {
  return ReadNumber(text, at, 4, p.year) && Take(text, at, '-') &&
         ReadNumber(text, at, 2, p.month) && Take(text, at, '-') && ReadNumber(text, at, 2, p.day);
}

}  // namespace

bool ParseContactTime(std::string_view text, ClublogTime& time) {
  Parts p;
  std::size_t at = 0;
  ClublogTime offset = 0;  // UTC's own, written +00:00
  if (text.size() >= 5 && text[4] == '-') {
    if (!ReadDashedDate(text, at, p)) return false;
    // Club Log writes its times with T and an offset, its batch files with a space.
    if (Take(text, at, 'T') || Take(text, at, ' ')) {
      if (!ReadNumber(text, at, 2, p.hour) || !Take(text, at, ':') ||
          !ReadNumber(text, at, 2, p.minute))
        return false;
      if (Take(text, at, ':') && !ReadNumber(text, at, 2, p.second)) return false;
      if (!Take(text, at, 'Z') && !Take(text, at, 'z') && at < text.size()) {
        // Logs keep UTC; another offset says the time was taken from a local clock.
        if (!ReadOffset(text, at, offset) || offset != 0) return false;
      }
    }
  } else {
    if (!ReadNumber(text, at, 4, p.year) || !ReadNumber(text, at, 2, p.month) ||
        !ReadNumber(text, at, 2, p.day))
      return false;
    if (Take(text, at, ' ')) {
      if (!ReadNumber(text, at, 2, p.hour) || !ReadNumber(text, at, 2, p.minute)) return false;
      if (at < text.size() && !ReadNumber(text, at, 2, p.second)) return false;
    }
  }
  return at == text.size() && ToTime(p, time);
}

bool ParseDataTime(std::string_view text, ClublogTime& time) {
  Parts p;
  std::size_t at = 0;
  if (!ReadDashedDate(text, at, p) || !Take(text, at, 'T') || !ReadNumber(text, at, 2, p.hour) ||
      !Take(text, at, ':') || !ReadNumber(text, at, 2, p.minute) || !Take(text, at, ':') ||
      !ReadNumber(text, at, 2, p.second) || !ToTime(p, time))
    return false;
  if (at == text.size()) return true;
  if (Take(text, at, 'Z')) return at == text.size();
  ClublogTime offset = 0;
  if (!ReadOffset(text, at, offset) || at != text.size()) return false;
  time -= offset;
  return true;
}

ClublogTime CurrentTime() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace quorvane
