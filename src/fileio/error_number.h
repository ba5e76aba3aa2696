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

// Numbers that file input sets.
inline constexpr ErrorNumber kErrorBadFileNameOrNumber = 52;
inline constexpr ErrorNumber kErrorFileNotFound = 53;
inline constexpr ErrorNumber kErrorFileIsOpen = 55;
inline constexpr ErrorNumber kErrorInputPastEnd = 62;
inline constexpr ErrorNumber kErrorBadFileName = 64;
inline constexpr ErrorNumber kErrorPermissionDenied = 70;
inline constexpr ErrorNumber kErrorPathFileAccess = 75;
inline constexpr ErrorNumber kErrorPathNotFound = 76;

// From this number on a failure ends the process at once (exit code 255, no message).
inline constexpr ErrorNumber kFirstFatalError = 241;
inline constexpr ErrorNumber kErrorGlobalMemoryCorrupt = 241;
inline constexpr ErrorNumber kErrorStringSpaceCorrupt = 242;

// Records a failure when the caller asked for it.
inline void SetError(ErrorNumber* errorNumber, ErrorNumber number) {
  if (errorNumber != nullptr) *errorNumber = number;
}

}  // namespace quorvane
