#include "callsign/keyed_hash.h"

#include <chrono>
#include <random>

namespace quorvane {

std::uint64_t HashSeed() {
  // Some standard libraries' random_device has been deterministic; the clock and an address
  // that varies from run to run (address-space layout) make up for that.
  static const std::uint64_t seed = [] {
    std::random_device device;
    const std::uint64_t random = (std::uint64_t{device()} << 32) ^ device();
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto place = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&device));
    return MixBits(random ^ MixBits(now ^ MixBits(place)));
  }();
  return seed;
}

}  // namespace quorvane
