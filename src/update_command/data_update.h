// quorvane-update's work: download the current data, judge it whole, and install it so that a
// reader sees the old data or the new, never a mix.
//
// The folder it installs to holds one subfolder per installed update ("data.7") and a pointer
// file, "current", whose first line names the subfolder in use and whose second the one before
// (kept for --rollback). An update writes a new subfolder, syncs it, and then replaces the
// pointer in one rename: that rename is the moment the new data becomes the data, for every
// file of it at once, and a process killed at any point before it leaves the old data in use.
// Every reader resolves the pointer once (platform::SystemDataSearch), so a command never mixes
// two updates' files. What the pointer no longer names is removed afterwards.
#pragma once

#include <iosfwd>
#include <string>

#include "update_command/update_options.h"

namespace quorvane {

// Exit statuses.
inline constexpr int kUpdateDone = 0;    // installed, or nothing newer; --check: current
inline constexpr int kUpdateFailed = 1;  // nothing was changed
inline constexpr int kUpdateUsage = 2;
inline constexpr int kUpdateNewer = 3;  // --check: newer data is published

struct UpdateSettings {
  std::string folder;      // where to install (stream text)
  std::string clublogKey;  // empty: Club Log's data is not fetched
  std::string userAgent;   // "quorvane-update/2020.12.16"
};

// Runs an update, a --check or a --rollback. Tells what it did on out and what went wrong on
// errors; the Club Log key shows in neither, nor does any URL's query.
int RunUpdate(const UpdateOptions& options, const UpdateSettings& settings, std::ostream& out,
              std::ostream& errors);

// The URL as it may be shown: without its query, where a key travels.
std::string ShownUrl(const std::string& url);

}  // namespace quorvane
