// quorvane-update: installs the current cty data (and Club Log's, with a key) into the user's
// data folder, where every command finds it.
#include <iostream>
#include <string>
#include <vector>

#include "data_files/data_versions.h"
#include "platform/data_folder.h"
#include "platform/install_folder.h"
#include "update_command/clublog_key.h"
#include "update_command/data_update.h"
#include "update_command/update_arguments.h"

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  const std::string name = "quorvane-update";
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  quorvane::UpdateOptions options;
  std::string error;
  if (!quorvane::ParseUpdateArguments(arguments, options, error)) {
    std::cerr << name << ": " << error << "\n" << quorvane::UpdateUsage(name);
    return quorvane::kUpdateUsage;
  }
  if (options.help) {
    std::cout << quorvane::UpdateUsage(name);
    return std::cout.flush() ? 0 : 1;
  }
  if (options.version) {
    std::cout << quorvane::VersionText(name, quorvane::platform::SystemDataSearch());
    return std::cout.flush() ? 0 : 1;
  }
  quorvane::UpdateSettings settings;
  settings.folder = quorvane::platform::UpdateDataFolder();
  settings.userAgent = name + "/" + QUORVANE_VERSION;
  if (!options.rollback &&
      !quorvane::FindClublogKey(quorvane::platform::UserConfigFolder("quorvane"),
                                settings.clublogKey, error)) {
    std::cerr << name << ": " << error << "; nothing changed\n";
    return quorvane::kUpdateFailed;
  }
  const int status = quorvane::RunUpdate(options, settings, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
