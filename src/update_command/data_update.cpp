#include "update_command/data_update.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "clublog/clublog_data.h"
#include "command_line/data_choice.h"
#include "convert_command/cty_convert.h"
#include "cty/cty_file.h"
#include "lookup/prefix_file.h"
#include "platform/install_folder.h"
#include "update_command/data_fetch.h"
#include "update_command/update_folder.h"

namespace quorvane {

namespace {

namespace fs = std::filesystem;

// The data in use, as the engines read it: what new data is weighed against.
struct InstalledData {
  std::optional<CtyData> cty;
  std::optional<ClublogData> clublog;
};

InstalledData ReadInstalledData(const Installed& installed) {
  InstalledData data;
  std::string ignored;
  if (CtyData cty; ReadCtyFile(InFolder(installed.folder, kCtyFileName), cty, ignored)) {
    data.cty = std::move(cty);
  }
  if (ClublogData clublog;
      ReadClublogFile(InFolder(installed.folder, kClublogFileName), clublog, ignored)) {
    data.clublog = std::move(clublog);
  }
  return data;
}

// The new subfolder holds every file of the data in use, the new ones and the rest carried
// over, so that the pointer's switch changes them all together.
FileSet NewFileSet(const Installed& installed, const InstalledData& data, CtyKind& cty,
                   Fetched& freshCty, Fetched& freshClublog) {
  FileSet set;
  set.validators = installed.validators;
  const std::string ctyName(kCtyFileName);
  const std::string prefixName(kPrefixFileName);
  const std::string clublogName(kClublogFileName);
  if (freshCty.fresh) {
    set.files[ctyName] = std::move(freshCty.bytes);
    set.files[prefixName] = std::move(cty.prefixText);
    set.validators[ctyName] = freshCty.validators;
  } else if (std::string bytes; ReadInstalledFile(installed, ctyName, bytes)) {
    set.files[ctyName] = std::move(bytes);
    // A Prefix.txt gone from the subfolder is made again.
    std::string prefix;
    std::string ignored;
    if (ReadInstalledFile(installed, prefixName, prefix) ||
        (data.cty && ConvertCtyData(*data.cty, prefix, ignored))) {
      set.files[prefixName] = std::move(prefix);
    }
  }
  if (freshClublog.fresh) {
    set.files[clublogName] = std::move(freshClublog.bytes);
    set.validators[clublogName] = freshClublog.validators;
  } else if (std::string bytes; ReadInstalledFile(installed, clublogName, bytes)) {
    set.files[clublogName] = std::move(bytes);
  }
  return set;
}

// One run of the command. What it tells on standard output is gathered and written in one
// piece when it ends, before any message of a failure, so that a reader that has gone ends the
// process only once the work is done.
class UpdateRun {
 public:
  UpdateRun(const UpdateOptions& options, const UpdateSettings& settings,
            platform::CommandStreams& streams)
      : options_(options), settings_(settings), streams_(streams) {}

  int Run();

 private:
  bool TakeFolder(std::string& error);
  int RollBack();
  FetchRequest Request(const std::string& url, const std::string& key, const Installed& installed,
                       std::string_view name) const;
  bool FetchAll(const Installed& installed, const InstalledData& data, CtyKind& cty,
                Fetched& freshCty, Fetched& freshClublog, std::string& error);
  void WriteOutput();
  int End(int status);
  int Fail(const std::string& message);

  const UpdateOptions& options_;
  const UpdateSettings& settings_;
  platform::CommandStreams& streams_;
  std::string output_;
  // The folders this run made, the deepest first: a run that ends early takes them away again,
  // where they are still empty.
  std::vector<std::string> made_;
  platform::FolderLock lock_;
};

int UpdateRun::Run() {
  if (settings_.folder.empty()) return Fail("no data folder (HOME is not set)");
  std::string error;
  if (!options_.check) {
    if (!TakeFolder(error)) return Fail(error);
    if (options_.rollback) return RollBack();
  }
  const Installed installed = ReadInstalled(settings_.folder);
  const InstalledData data = ReadInstalledData(installed);
  CtyKind cty(data.cty ? &*data.cty : nullptr);
  Fetched freshCty;
  Fetched freshClublog;
  if (!FetchAll(installed, data, cty, freshCty, freshClublog, error)) {
    return Fail(error + "; nothing changed");
  }
  if (!freshCty.fresh && !freshClublog.fresh) {
    output_ += "the installed data is current; nothing changed\n";
    return End(kUpdateDone);
  }
  if (options_.check) {
    output_ += "newer data is published; quorvane-update installs it\n";
    return End(kUpdateNewer);
  }
  std::string staging;
  if (!InstallFileSet(settings_.folder, installed,
                      NewFileSet(installed, data, cty, freshCty, freshClublog), made_, staging,
                      error)) {
    return Fail(error + "; nothing changed");
  }
  output_ += "installed in " + staging;
  if (!installed.current.empty()) output_ += "; the data before is kept for --rollback";
  output_ += "\n";
  return End(kUpdateDone);
}

// Makes the folder where it is not there yet (not for --rollback, which then has nothing to go
// back to) and locks it against another run.
bool UpdateRun::TakeFolder(std::string& error) {
  const std::string& folder = settings_.folder;
  std::error_code fsError;
  if (!fs::is_directory(folder, fsError)) {
    if (options_.rollback) {
      error = "nothing installed in " + folder;
      return false;
    }
    for (fs::path path = fs::path(folder).lexically_normal();
         !path.empty() && path != path.parent_path() && !fs::exists(path, fsError);
         path = path.parent_path()) {
      made_.push_back(path.string());
    }
    fs::create_directories(folder, fsError);
    if (fsError) {
      error = folder + ": cannot create: " + fsError.message();
      return false;
    }
    platform::RemoveOnSignal({}, made_);
  }
  bool busy = false;
  if (!lock_.TryLock(folder, busy, error)) {
    if (busy) error = "another quorvane-update is at work on " + folder + "; nothing changed";
    return false;
  }
  return true;
}

int UpdateRun::RollBack() {
  const Installed installed = ReadInstalled(settings_.folder);
  if (installed.previous.empty()) {
    return Fail("no earlier update is kept in " + settings_.folder + "; nothing changed");
  }
  std::string error;
  if (!SwitchBack(settings_.folder, installed, error)) return Fail(error + "; nothing changed");
  const std::string back = InFolder(settings_.folder, installed.previous);
  CtyData data;
  std::string version = "none";
  if (ReadCtyFile(InFolder(back, kCtyFileName), data, error) && !CtyVersion(data).empty()) {
    version = CtyVersion(data);
  }
  output_ += "back to " + back + " (cty.csv " + version + "); " + installed.current +
             " is kept for another --rollback\n";
  return End(kUpdateDone);
}

FetchRequest UpdateRun::Request(const std::string& url, const std::string& key,
                                const Installed& installed, std::string_view name) const {
  FetchRequest request;
  request.url = url;
  request.key = key;
  request.userAgent = settings_.userAgent;
  request.force = options_.force;
  if (const auto found = installed.validators.find(std::string(name));
      found != installed.validators.end()) {
    request.validators = &found->second;
  }
  return request;
}

// Both kinds of data, told together only when neither failed.
bool UpdateRun::FetchAll(const Installed& installed, const InstalledData& data, CtyKind& cty,
                         Fetched& freshCty, Fetched& freshClublog, std::string& error) {
  std::string report;
  if (!Fetch(Request(options_.ctyUrl, {}, installed, kCtyFileName), cty, freshCty, report, error)) {
    return false;
  }
  if (settings_.clublogKey.empty()) {
    report += std::string(kClublogFileName) +
              ": skipped, no Club Log key (QUORVANE_CLUBLOG_KEY or the clublog-key file)\n";
  } else {
    ClublogKind clublog(data.clublog ? &*data.clublog : nullptr);
    if (!Fetch(Request(options_.clublogUrl, settings_.clublogKey, installed, kClublogFileName),
               clublog, freshClublog, report, error)) {
      return false;
    }
  }
  output_ += report;
  return true;
}

// A failure to write is told, but the status stays what the work gave: the data is installed,
// or not, whether or not the words reached their reader.
void UpdateRun::WriteOutput() {
  std::string error;
  if (!output_.empty() && !streams_.WriteOutput(output_, error)) {
    streams_.WriteError(command_line::Message(kUpdateProgram, "cannot write the output: " + error));
  }
  output_.clear();
}

int UpdateRun::End(int status) {
  WriteOutput();
  return status;
}

int UpdateRun::Fail(const std::string& message) {
  WriteOutput();
  streams_.WriteError(command_line::Message(kUpdateProgram, message));
  for (const std::string& folder : made_) {
    std::error_code ignored;
    fs::remove(folder, ignored);
  }
  return kUpdateFailed;
}

}  // namespace

int RunUpdate(const UpdateOptions& options, const UpdateSettings& settings,
              platform::CommandStreams& streams) {
  return UpdateRun(options, settings, streams).Run();
}

}  // namespace quorvane
