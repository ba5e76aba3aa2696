// quorvane-update's work: download the current data, judge it whole, and install it so that a
// reader sees the old data or the new, never a mix (update_folder.h tells how). Every reader
// resolves the folder's pointer once (platform::SystemDataSearch), so a command never mixes two
// updates' files.
#pragma once

#include <string>
#include <string_view>

#include "command_line/command_text.h"
#include "platform/standard_streams.h"
#include "update_command/update_options.h"

namespace quorvane {

inline constexpr std::string_view kUpdateProgram = "quorvane-update";

// Exit statuses: done (installed, or nothing newer; --check: current), failed (nothing was
// changed), a wrong command line, and --check's newer data published.
inline constexpr int kUpdateDone = command_line::kExitOk;
inline constexpr int kUpdateFailed = command_line::kExitFailure;
inline constexpr int kUpdateUsage = command_line::kExitUsage;
inline constexpr int kUpdateNewer = 3;

struct UpdateSettings {
  std::string folder;      // where to install (stream text)
  std::string clublogKey;  // empty: Club Log's data is not fetched
  std::string userAgent;   // "quorvane-update/2020.12.16"
};

// Runs an update, a --check or a --rollback. Tells what it did on standard output, in one piece
// at the end, and what went wrong on standard error; the Club Log key shows in neither, nor
// does any URL's query.
int RunUpdate(const UpdateOptions& options, const UpdateSettings& settings,
              platform::CommandStreams& streams);

}  // namespace quorvane
