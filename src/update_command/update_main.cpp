// quorvane-update: installs the current cty data (and Club Log's, with a key) into the user's
// data folder, where every command finds it.
#include <string>
#include <vector>

#include "command_line/command_text.h"
#include "platform/data_folder.h"
#include "platform/install_folder.h"
#include "platform/standard_streams.h"
#include "update_command/clublog_key.h"
#include "update_command/data_update.h"
#include "update_command/update_arguments.h"

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  quorvane::platform::PrepareStandardStreams();
  const std::string name(quorvane::kUpdateProgram);
  quorvane::platform::SystemStreams streams;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  quorvane::UpdateOptions options;
  std::string error;
  if (!quorvane::ParseUpdateArguments(arguments, options, error)) {
    return quorvane::command_line::UsageError(streams, name, error, quorvane::UpdateSynopsis(name));
  }
  if (options.help) {
    return quorvane::command_line::WriteAnswer(streams, name, quorvane::UpdateHelp(name));
  }
  if (options.version) {
    return quorvane::command_line::WriteAnswer(
        streams, name,
        quorvane::command_line::VersionText(name, quorvane::platform::SystemDataSearch()));
  }
  quorvane::UpdateSettings settings;
  settings.folder = quorvane::platform::UpdateDataFolder();
  settings.userAgent = name + "/" + QUORVANE_VERSION;
  if (!options.rollback &&
      !quorvane::FindClublogKey(quorvane::platform::UserConfigFolder("quorvane"),
                                settings.clublogKey, error)) {
    streams.WriteError(quorvane::command_line::Message(name, error + "; nothing changed"));
    return quorvane::kUpdateFailed;
  }
  return quorvane::RunUpdate(options, settings, streams);
}
