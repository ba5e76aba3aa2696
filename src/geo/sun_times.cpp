#include "geo/sun_times.h"

#include <cmath>
#include <numbers>

namespace quorvane {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSunriseAltitude = -0.833;  // refraction at the horizon plus the sun's radius
constexpr double kCivilAltitude = -6;
constexpr double kSecondsPerDay = 86400;

double Radians(double degrees) {
  return degrees * kPi / 180;
}
double Degrees(double radians) {
  return radians * 180 / kPi;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (Howard Hinnant's
// days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool LeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

struct SolarPosition {
  double declination;     // radians
  double equationOfTime;  // minutes
};

// The sun at a moment given in days since 1970-01-01 00:00 UTC.
SolarPosition SunAt(double days) {
  double julianDay = days + 2440587.5;
  double t = (julianDay - 2451545) / 36525;  // Julian centuries since J2000.0
  double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360);
  double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
  double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
  double m = Radians(meanAnomaly);
  double centre = std::sin(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                  std::sin(2 * m) * (0.019993 - 0.000101 * t) + std::sin(3 * m) * 0.000289;
  double omega = Radians(125.04 - 1934.136 * t);
  double apparentLongitude = meanLongitude + centre - 0.00569 - 0.00478 * std::sin(omega);
  double meanObliquity =
      23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
  double obliquity = Radians(meanObliquity + 0.00256 * std::cos(omega));

  SolarPosition sun{};
  sun.declination = std::asin(std::sin(obliquity) * std::sin(Radians(apparentLongitude)));
  double y = std::tan(obliquity / 2) * std::tan(obliquity / 2);
  double l0 = Radians(meanLongitude);
  sun.equationOfTime = 4 * Degrees(y * std::sin(2 * l0) - 2 * eccentricity * std::sin(m) +
                                   4 * eccentricity * y * std::sin(m) * std::cos(2 * l0) -
                                   0.5 * y * y * std::sin(4 * l0) -
                                   1.25 * eccentricity * eccentricity * std::sin(2 * m));
  return sun;
}

// The sun crosses the meridian when the mean sun would (12:00 local mean time, meanNoon, in
// days since 1970), less the equation of time at that moment.
double SolarNoon(double meanNoon) {
  double noon = meanNoon;
  for (int i = 0; i < 3; ++i)
    noon = meanNoon - SunAt(noon).equationOfTime / 1440;
  return noon;
}

UtcSeconds ToSeconds(double days) {
  return static_cast<UtcSeconds>(std::llround(days * kSecondsPerDay));
}

// When the sun's centre crosses `altitude` before noon (morning) or after it: the hour angle
// from noon, refined with the sun's declination at the moment found. The sun that does not
// reach the altitude at that moment does not cross it that day.
SunEvent Crossing(double latitude, double meanNoon, double altitude, bool morning) {
  double phi = Radians(latitude);
  double h0 = Radians(altitude);
  double when = SolarNoon(meanNoon);
  for (int i = 0; i < 5; ++i) {
    SolarPosition sun = SunAt(when);
    double denominator = std::cos(phi) * std::cos(sun.declination);
    double numerator = std::sin(h0) - std::sin(phi) * std::sin(sun.declination);
    // At a pole the sun circles at the height of its declination all day.
    double cosHourAngle =
        std::fabs(denominator) < 1e-12 ? (numerator > 0 ? 2.0 : -2.0) : numerator / denominator;
    if (cosHourAngle > 1) return {SunEventKind::kAlwaysBelow, 0};
    if (cosHourAngle < -1) return {SunEventKind::kAlwaysAbove, 0};
    double hourAngle = Degrees(std::acos(cosHourAngle));
    when = meanNoon + (-sun.equationOfTime + (morning ? -hourAngle : hourAngle) * 4) / 1440;
  }
  return {SunEventKind::kAt, ToSeconds(when)};
}

}  // namespace

bool SunTimes(GeoPosition position, int year, int month, int day, SunDay& sunDay,
              std::string& error) {
  if (!ValidPosition(position, error)) return false;
  if (year < 1583 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    error = "no such date: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
            std::to_string(day);
    return false;
  }
  double longitude = std::remainder(position.longitude, 360.0);
  double dayStart = static_cast<double>(
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
  double meanNoon = dayStart + (720 - 4 * longitude) / 1440;

  SunDay result;
  result.noon = ToSeconds(SolarNoon(meanNoon));
  result.dawn = Crossing(position.latitude, meanNoon, kCivilAltitude, true);
  result.sunrise = Crossing(position.latitude, meanNoon, kSunriseAltitude, true);
  result.sunset = Crossing(position.latitude, meanNoon, kSunriseAltitude, false);
  result.dusk = Crossing(position.latitude, meanNoon, kCivilAltitude, false);
  sunDay = result;
  return true;
}

}  // namespace quorvane
