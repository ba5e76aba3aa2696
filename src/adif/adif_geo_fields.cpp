#include "adif/adif_geo_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "adif/adif_scan.h"
#include "geo/adif_band.h"
#include "geo/geo_path.h"
#include "geo/locator.h"

namespace quorvane {

namespace {

// The centre of the cell a record's locator names: the field, with the two characters its
// extension holds after an eight-character one (ADIF keeps characters 9 and 10 apart). An
// extension that does not fit leaves the field's own cell, which is still right.
bool ReadLocator(std::string_view grid, std::string_view extension, GeoOutcome missing,
                 GeoOutcome bad, GeoPosition& position, GeoOutcome& problem, std::string& error) {
  grid = TrimAdifSpace(grid);
  extension = TrimAdifSpace(extension);
  if (grid.empty()) {
    problem = missing;
    return false;
  }
  if (grid.size() == 8 && extension.size() == 2) {
    char whole[10];
    grid.copy(whole, 8);
    extension.copy(whole + 8, 2);
    if (LocatorToPosition(std::string_view(whole, sizeof whole), position, error)) return true;
  }
  if (LocatorToPosition(grid, position, error)) return true;
  problem = bad;
  return false;
}

// FREQ as ADIF's Number: digits with at most one decimal point, after a minus sign or not.
// from_chars alone would also take "1e3", "inf" and "nan".
bool ReadMegahertz(std::string_view text, double& mhz) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  const std::size_t point = digits.find('.');
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (digits.size() == (point == std::string_view::npos ? 0 : 1) ||
      !std::all_of(digits.begin(), digits.end(), [&](char c) { return isDigit(c) || c == '.'; }) ||
      (point != std::string_view::npos && digits.find('.', point + 1) != std::string_view::npos)) {
    return false;
  }
  const char* end = text.data() + text.size();
  const auto [ptr, status] = std::from_chars(text.data(), end, mhz, std::chars_format::fixed);
  return status == std::errc() && ptr == end;
}

}  // namespace

GeoOutcome Distance(const DistanceSources& fields, const std::optional<GeoPosition>& from,
                    DistanceCache& known, long long& km, std::string& error) {
  GeoPosition there;
  GeoPosition here;
  GeoOutcome problem = GeoOutcome::kFilled;
  if (!ReadLocator(fields.grid, fields.gridExtension, GeoOutcome::kNoGrid, GeoOutcome::kBadGrid,
                   there, problem, error)) {
    return problem;
  }
  if (!TrimAdifSpace(fields.myGrid).empty() || !from) {
    if (!ReadLocator(fields.myGrid, fields.myGridExtension, GeoOutcome::kNoMyGrid,
                     GeoOutcome::kBadMyGrid, here, problem, error)) {
      return problem;
    }
  } else {
    here = *from;
  }
  const std::string_view antennaPath = TrimAdifSpace(fields.antennaPath);
  const bool longPath = antennaPath == "L" || antennaPath == "l";
  double exact = 0;
  if (!known.Find(here, there, longPath, exact)) {
    GeoPath path;
    if (longPath) {
      if (!Wgs84Path(here, there, path, error)) return GeoOutcome::kBadMyGrid;
      exact = path.longPathDistanceKm;
    } else if (!Wgs84Distance(here, there, exact, error)) {
      return GeoOutcome::kBadMyGrid;
    }
    known.Remember(here, there, longPath, exact);
  }
  km = std::llround(exact);
  return GeoOutcome::kFilled;
}

GeoOutcome Band(std::string_view frequency, std::string_view& band) {
  const std::string_view text = TrimAdifSpace(frequency);
  if (text.empty()) return GeoOutcome::kNoFrequency;
  double mhz = 0;
  if (!ReadMegahertz(text, mhz)) return GeoOutcome::kBadFrequency;
  const std::optional<AdifBand> found = BandOfFrequency(mhz);
  if (!found) return GeoOutcome::kNoBand;
  band = found->name;
  return GeoOutcome::kFilled;
}

}  // namespace quorvane
