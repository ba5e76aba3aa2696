// The program's dialogue: load the prefix data, set the console up, then prompt, read, search
// and prompt again until the operator enters nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console_input.h"
#include "console/console_screen.h"

namespace quorvane {

inline constexpr std::string_view kWindowCaption = "Quorvane By Dorvel Pemberk QX0ZZQ v20201216";
inline constexpr std::string_view kPrompt = "Enter prefix: ";
inline constexpr std::int32_t kScreenColumns = 60;
inline constexpr std::int32_t kScreenRows = 25;
inline constexpr std::int32_t kResultColour = 15;  // white
inline constexpr std::int32_t kPromptColour = 10;  // light green
inline constexpr std::int32_t kBackgroundColour = 0;

// Runs until an empty entry, or until the data file cannot be opened (the loader has then told
// the operator and waited for a key). Gives the exit code of an ordinary end: 0.
std::uint32_t RunLookupDialogue(ConsoleScreen& screen, ConsoleInput& input);

}  // namespace quorvane
