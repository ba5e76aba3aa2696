#include "lookup_command/answer_path.h"

#include <bit>
#include <string>

namespace quorvane {

namespace {

// A run over locators may bring as many positions as entries: what is kept stays bounded.
constexpr std::size_t kMostKept = 4096;

}  // namespace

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
  return found_.emplace(key, path).first->second;
}

const AnswerPath& AnswerPaths::None() {
  static const AnswerPath none;
  return none;
}

}  // namespace quorvane
