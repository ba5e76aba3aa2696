#include "lookup_command/answer_path.h"

#include <bit>
#include <charconv>
#include <string>

namespace quorvane {

namespace {

// A run over locators may bring as many positions as entries: what is kept stays bounded.
constexpr std::size_t kMostKept = 4096;

std::string HeadingText(double heading) {
  std::string text = FixedDecimals(heading, 2);
  // Just short of a full turn rounds to one: that is north.
  return text == "360.00" ? "0.00" : text;
}

}  // namespace

std::string FixedDecimals(double number, int decimals) {
  char buffer[32];
  // -0 would show as "-0.00".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number + 0.0,
                                    std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

std::size_t AnswerPaths::KeyHash::operator()(const Key& key) const {
  return std::hash<std::uint64_t>()(key.latitude * 0x9E3779B97F4A7C15ull ^ key.longitude);
}

const AnswerPath& AnswerPaths::To(GeoPosition to) {
  // 0 and -0 are the same place, and give the same bits here.
  const Key key{std::bit_cast<std::uint64_t>(to.latitude + 0.0),
                std::bit_cast<std::uint64_t>(to.longitude + 0.0)};
  if (const auto kept = found_.find(key); kept != found_.end()) return kept->second;
  if (found_.size() >= kMostKept) found_.clear();
  AnswerPath path;
  std::string error;
  path.known = Wgs84Path(from_, to, path.wgs84, error) && SpherePath(from_, to, path.sphere, error);
  if (path.known) {
    std::size_t i = 0;
    for (const GeoPath* figures : {&path.wgs84, &path.sphere}) {
      path.shown[i++] = HeadingText(figures->heading);
      path.shown[i++] = HeadingText(figures->longPathHeading);
      path.shown[i++] = FixedDecimals(figures->distanceKm, 2);
    }
  }
  return found_.emplace(key, path).first->second;
}

const AnswerPath& AnswerPaths::None() {
  static const AnswerPath none;
  return none;
}

}  // namespace quorvane
