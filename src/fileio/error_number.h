// The error state of one routine: 0 when the routine starts, set by each failing operation,
// never cleared by a succeeding one.
#pragma once

#include <cstdint>

namespace quorvane {

using ErrorNumber = std::uint8_t;

// Numbers that layers below file input set themselves.
inline constexpr ErrorNumber kErrorIllegalFunctionCall = 5;
inline constexpr ErrorNumber kErrorOutOfMemory = 7;
inline constexpr ErrorNumber kErrorSubscriptOutOfRange = 9;

// Records a failure when the caller asked for it.
inline void SetError(ErrorNumber* errorNumber, ErrorNumber number) {
  if (errorNumber != nullptr) *errorNumber = number;
}

}  // namespace quorvane
