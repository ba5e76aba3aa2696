#include "update_command/data_update.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "clublog/clublog_data.h"
#include "convert_command/cty_convert.h"
#include "cty/cty_data.h"
#include "cty/cty_file.h"
#include "lookup/prefix_file.h"
#include "platform/data_folder.h"
#include "platform/http.h"
#include "platform/install_folder.h"
#include "platform/replacing_file.h"
#include "update_command/data_changes.h"

namespace quorvane {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kClublogFileName = "cty.xml.gz";
// The validators the server gave with the installed files, for the next run's conditional
// request: one line per file, "name<TAB>ETag<TAB>Last-Modified".
constexpr std::string_view kValidatorsName = "validators";

struct Validators {
  std::string etag;
  std::string lastModified;
};

// What is installed now.
struct Installed {
  std::string current;  // the pointer's subfolders; empty: none
  std::string previous;
  std::string folder;  // where the data in use is: the current subfolder, else the folder itself
  std::map<std::string, Validators> validators;
};

// One source's outcome.
struct Fetched {
  bool fresh = false;  // new data, to install
  std::string bytes;
  Validators validators;
  std::string version;
};

std::string Join(const std::string& folder, std::string_view name) {
  return folder + "/" + std::string(name);
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  bytes = std::move(text).str();
  return !file.bad();
}

std::string FirstLineOf(std::string& text) {
  const std::size_t end = text.find('\n');
  std::string line = text.substr(0, end);
  text.erase(0, end == std::string::npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

Installed ReadInstalled(const std::string& folder) {
  Installed installed;
  installed.folder = folder;
  std::string pointer;
  if (ReadWhole(Join(folder, platform::kDataPointerName), pointer)) {
    const std::string current = FirstLineOf(pointer);
    const std::string previous = FirstLineOf(pointer);
    if (platform::IsDataSubfolderName(current) && platform::PathExists(Join(folder, current))) {
      installed.current = current;
      installed.folder = Join(folder, current);
      if (platform::IsDataSubfolderName(previous) && previous != current &&
          platform::PathExists(Join(folder, previous))) {
        installed.previous = previous;
      }
    }
  }
  std::string lines;
  if (!installed.current.empty() && ReadWhole(Join(installed.folder, kValidatorsName), lines)) {
    while (!lines.empty()) {
      const std::string line = FirstLineOf(lines);
      const std::size_t tab = line.find('\t');
      const std::size_t second = tab == std::string::npos ? tab : line.find('\t', tab + 1);
      if (second == std::string::npos) continue;
      installed.validators[line.substr(0, tab)] = {line.substr(tab + 1, second - tab - 1),
                                                   line.substr(second + 1)};
    }
  }
  return installed;
}

std::string VersionOrNone(std::string_view version) {
  return version.empty() ? std::string("none") : std::string(version);
}

bool LooksLikeWebPage(const platform::HttpResponse& response) {
  const std::size_t first = response.body.find_first_not_of(" \t\r\n");
  return response.contentType.find("html") != std::string::npos ||
         (first != std::string::npos && response.body[first] == '<' &&
          response.body.compare(first, 5, "<?xml") != 0 &&
          response.body.compare(first, 8, "<clublog") != 0);
}

// The key goes in as Club Log documents it, its characters escaped as a URL wants them.
std::string WithKey(const std::string& url, const std::string& key) {
  std::string escaped;
  for (const unsigned char c : key) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 15];
    }
  }
  return url + (url.find('?') == std::string::npos ? "?" : "&") + "api=" + escaped;
}

// Asks for one file, conditionally when the installed one came with validators. False with a
// message; true with response filled (304 included), a 200 being checked as no web page.
bool Download(const std::string& url, const std::string& shownUrl, std::string_view name,
              const UpdateSettings& settings, const Installed& installed, bool conditional,
              bool clublog, platform::HttpResponse& response, std::string& error) {
  platform::HttpRequest request;
  request.url = url;
  request.userAgent = settings.userAgent;
  if (conditional) {
    if (const auto found = installed.validators.find(std::string(name));
        found != installed.validators.end()) {
      request.ifNoneMatch = found->second.etag;
      request.ifModifiedSince = found->second.lastModified;
    }
  }
  std::string httpError;
  if (!platform::HttpGet(request, response, httpError)) {
    error = std::string(name) + " from " + shownUrl + ": " + httpError;
    return false;
  }
  if (response.status == 304) return true;
  if (clublog && (response.status == 401 || response.status == 403)) {
    error = std::string(name) + " from " + shownUrl + ": Club Log refused the key (HTTP " +
            std::to_string(response.status) +
            "); check QUORVANE_CLUBLOG_KEY or the clublog-key file";
    return false;
  }
  if (response.status != 200) {
    error = std::string(name) + " from " + shownUrl + ": the server answered HTTP " +
            std::to_string(response.status);
    return false;
  }
  if (LooksLikeWebPage(response)) {
    error = std::string(name) + " from " + shownUrl + ": the server sent a web page, not the data";
    return false;
  }
  return true;
}

// The same date in both forms compares as text (yyyymmdd; Club Log's ISO time stamps).
bool Older(std::string_view fresh, std::string_view installed) {
  if (installed.empty()) return false;
  if (fresh.empty()) return true;
  return fresh < installed;
}

bool FetchCty(const UpdateOptions& options, const UpdateSettings& settings,
              const Installed& installed, const CtyData* installedData, Fetched& fetched,
              CtyData& data, std::string& prefixText, std::string& report, std::string& error) {
  const std::string shown = ShownUrl(options.ctyUrl);
  const std::string name(kCtyFileName);
  platform::HttpResponse response;
  if (!Download(options.ctyUrl, shown, name, settings, installed,
                installedData != nullptr && !options.force, false, response, error)) {
    return false;
  }
  const std::string installedVersion =
      installedData == nullptr ? "" : std::string(CtyVersion(*installedData));
  if (response.status == 304) {
    report += name + ": " + VersionOrNone(installedVersion) + ", not changed (" + shown + ")\n";
    return true;
  }
  std::string parseError;
  if (!ParseCty(response.body, data, parseError)) {
    error = name + " from " + shown + ": not cty.csv data: " + parseError;
    return false;
  }
  if (data.format != CtyFormat::kCsv) {
    error = name + " from " + shown + ": cty.dat data, not cty.csv (it names no entity numbers)";
    return false;
  }
  if (!ConvertCtyData(data, prefixText, parseError)) {
    error = name + " from " + shown + ": cannot make Prefix.txt of it: " + parseError;
    return false;
  }
  fetched.version = std::string(CtyVersion(data));
  if (!options.force && installedData != nullptr) {
    if (Older(fetched.version, installedVersion)) {
      error = name + " from " + shown +
              (fetched.version.empty() ? std::string(" names no version (a cut file?)")
                                       : " is version " + fetched.version) +
              ", older than the installed " + installedVersion +
              ": not installed (--force installs it)";
      return false;
    }
    // A file cut at a line's end still parses: the entities it lost tell it.
    if (data.entities.size() * 10 < installedData->entities.size() * 9) {
      error = name + " from " + shown + " holds " + std::to_string(data.entities.size()) +
              " entities where the installed data holds " +
              std::to_string(installedData->entities.size()) +
              ": a cut file? not installed (--force installs it)";
      return false;
    }
    if (fetched.version == installedVersion) {
      report +=
          name + ": " + VersionOrNone(installedVersion) + ", already installed (" + shown + ")\n";
      return true;
    }
  }
  fetched.fresh = true;
  fetched.bytes = std::move(response.body);
  fetched.validators = {response.etag, response.lastModified};
  report += name + ": " + VersionOrNone(installedVersion) + " -> " +
            VersionOrNone(fetched.version) + " (" + shown + ")\n" + CtyChanges(installedData, data);
  return true;
}

bool FetchClublog(const UpdateOptions& options, const UpdateSettings& settings,
                  const Installed& installed, const ClublogData* installedData, Fetched& fetched,
                  std::string& report, std::string& error) {
  const std::string shown = ShownUrl(options.clublogUrl);
  const std::string name(kClublogFileName);
  platform::HttpResponse response;
  if (!Download(WithKey(options.clublogUrl, settings.clublogKey), shown, name, settings, installed,
                installedData != nullptr && !options.force, true, response, error)) {
    return false;
  }
  const std::string installedVersion =
      installedData == nullptr ? "" : std::string(installedData->date);
  if (response.status == 304) {
    report += name + ": " + VersionOrNone(installedVersion) + ", not changed (" + shown + ")\n";
    return true;
  }
  ClublogData data;
  std::string parseError;
  if (!ParseClublog(response.body, data, parseError)) {
    error = name + " from " + shown + ": not Club Log's data: " + parseError;
    return false;
  }
  fetched.version = std::string(data.date);
  if (!options.force && installedData != nullptr) {
    if (Older(fetched.version, installedVersion)) {
      error = name + " from " + shown + " is dated " + VersionOrNone(fetched.version) +
              ", older than the installed " + installedVersion +
              ": not installed (--force installs it)";
      return false;
    }
    if (fetched.version == installedVersion) {
      report +=
          name + ": " + VersionOrNone(installedVersion) + ", already installed (" + shown + ")\n";
      return true;
    }
  }
  fetched.fresh = true;
  fetched.bytes = std::move(response.body);
  fetched.validators = {response.etag, response.lastModified};
  report += name + ": " + VersionOrNone(installedVersion) + " -> " +
            VersionOrNone(fetched.version) + " (" + shown + ")\n" +
            ClublogChanges(installedData, data);
  return true;
}

// The next subfolder's name: past every one there, so that nothing of an earlier run is reused.
std::string NextSubfolder(const std::string& folder) {
  unsigned long highest = 0;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    if (platform::IsDataSubfolderName(name)) {
      highest = std::max(highest, std::stoul(name.substr(5)));
    }
  }
  return "data." + std::to_string(highest + 1);
}

// Removes what the pointer does not name: updates two back, and what a killed run left.
void RemoveUnnamed(const std::string& folder, const std::string& current,
                   const std::string& previous) {
  std::error_code ignored;
  std::vector<fs::path> stale;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    const std::string name = entry.path().filename().string();
    if (platform::IsDataSubfolderName(name) && name != current && name != previous) {
      stale.push_back(entry.path());
    }
  }
  for (const fs::path& path : stale)
    fs::remove_all(path, ignored);
}

// Replaces the pointer: the one step that switches the data in use.
bool WritePointer(const std::string& folder, const std::string& current,
                  const std::string& previous, std::string& error) {
  platform::ReplacingFile pointer;
  return pointer.Create(Join(folder, platform::kDataPointerName), error) &&
         pointer.Write(current + "\n" + (previous.empty() ? "" : previous + "\n"), error) &&
         pointer.Commit(error) && platform::SyncFolder(folder, error);
}

int Rollback(const UpdateSettings& settings, std::ostream& out, std::ostream& errors) {
  const Installed installed = ReadInstalled(settings.folder);
  if (installed.previous.empty()) {
    errors << "quorvane-update: no earlier update is kept in " << settings.folder
           << "; nothing changed\n";
    return kUpdateFailed;
  }
  std::string error;
  {
    platform::HeldSignals held;
    if (!WritePointer(settings.folder, installed.previous, installed.current, error)) {
      errors << "quorvane-update: " << error << "; nothing changed\n";
      return kUpdateFailed;
    }
  }
  const std::string back = Join(settings.folder, installed.previous);
  CtyData data;
  std::string version = "none";
  if (ReadCtyFile(Join(back, kCtyFileName), data, error)) version = VersionOrNone(CtyVersion(data));
  out << "back to " << back << " (cty.csv " << version << "); " << installed.current
      << " is kept for another --rollback\n";
  return kUpdateDone;
}

}  // namespace

std::string ShownUrl(const std::string& url) {
  return url.substr(0, url.find_first_of("?#"));
}

int RunUpdate(const UpdateOptions& options, const UpdateSettings& settings, std::ostream& out,
              std::ostream& errors) {
  if (settings.folder.empty()) {
    errors << "quorvane-update: no data folder (HOME is not set)\n";
    return kUpdateFailed;
  }
  std::error_code fsError;
  const bool existed = fs::is_directory(settings.folder, fsError);
  // The folders this run makes, the deepest first: a run that ends early takes them away again,
  // where they are still empty.
  std::vector<std::string> made;
  if (!existed) {
    for (fs::path path = fs::path(settings.folder).lexically_normal();
         !path.empty() && path != path.parent_path() && !fs::exists(path, fsError);
         path = path.parent_path()) {
      made.push_back(path.string());
    }
  }
  const auto failed = [&](const std::string& message) {
    errors << "quorvane-update: " << message << "\n";
    for (const std::string& folder : made) {
      std::error_code ignored;
      fs::remove(folder, ignored);
    }
    return kUpdateFailed;
  };
  platform::FolderLock lock;
  if (!options.check) {
    if (!existed) {
      if (options.rollback) return failed("nothing installed in " + settings.folder);
      fs::create_directories(settings.folder, fsError);
      if (fsError) return failed(settings.folder + ": cannot create: " + fsError.message());
      platform::RemoveOnSignal({}, made);
    }
    bool busy = false;
    std::string error;
    if (!lock.TryLock(settings.folder, busy, error)) {
      return failed(busy ? "another quorvane-update is at work on " + settings.folder +
                               "; nothing changed"
                         : error);
    }
    if (options.rollback) return Rollback(settings, out, errors);
  }

  const Installed installed = ReadInstalled(settings.folder);
  std::optional<CtyData> installedCty;
  {
    CtyData data;
    std::string ignored;
    if (ReadCtyFile(Join(installed.folder, kCtyFileName), data, ignored)) installedCty = data;
  }
  std::optional<ClublogData> installedClublog;
  {
    ClublogData data;
    std::string ignored;
    if (ReadClublogFile(Join(installed.folder, kClublogFileName), data, ignored)) {
      installedClublog = data;
    }
  }

  std::string report;
  std::string error;
  Fetched cty;
  CtyData freshCty;
  std::string prefixText;
  if (!FetchCty(options, settings, installed, installedCty ? &*installedCty : nullptr, cty,
                freshCty, prefixText, report, error)) {
    return failed(error + "; nothing changed");
  }
  Fetched clublog;
  if (settings.clublogKey.empty()) {
    report += std::string(kClublogFileName) +
              ": skipped, no Club Log key (QUORVANE_CLUBLOG_KEY or the clublog-key file)\n";
  } else if (!FetchClublog(options, settings, installed,
                           installedClublog ? &*installedClublog : nullptr, clublog, report,
                           error)) {
    return failed(error + "; nothing changed");
  }

  out << report;
  if (!cty.fresh && !clublog.fresh) {
    out << "the installed data is current; nothing changed\n";
    return kUpdateDone;
  }
  if (options.check) {
    out << "newer data is published; quorvane-update installs it\n";
    return kUpdateNewer;
  }

  // The new subfolder holds every file of the data in use, the new ones and the rest carried
  // over, so that the pointer's switch changes them all together.
  std::map<std::string, std::string> files;
  std::map<std::string, Validators> validators = installed.validators;
  if (cty.fresh) {
    files[std::string(kCtyFileName)] = std::move(cty.bytes);
    files[std::string(kPrefixFileName)] = std::move(prefixText);
    validators[std::string(kCtyFileName)] = cty.validators;
  } else {
    std::string bytes;
    if (ReadWhole(Join(installed.folder, kCtyFileName), bytes)) {
      files[std::string(kCtyFileName)] = bytes;
      std::string prefix;
      if (ReadWhole(Join(installed.folder, kPrefixFileName), prefix) ||
          ConvertCtyData(*installedCty, prefix, error)) {
        files[std::string(kPrefixFileName)] = std::move(prefix);
      }
    }
  }
  if (clublog.fresh) {
    files[std::string(kClublogFileName)] = std::move(clublog.bytes);
    validators[std::string(kClublogFileName)] = clublog.validators;
  } else if (std::string bytes; ReadWhole(Join(installed.folder, kClublogFileName), bytes)) {
    files[std::string(kClublogFileName)] = std::move(bytes);
  }
  std::string validatorLines;
  for (const auto& [name, value] : validators) {
    if (!files.contains(name)) continue;
    validatorLines += name + "\t" + value.etag + "\t" + value.lastModified + "\n";
  }
  files[std::string(kValidatorsName)] = std::move(validatorLines);

  const std::string subfolder = NextSubfolder(settings.folder);
  const std::string staging = Join(settings.folder, subfolder);
  std::vector<std::string> stagedFiles;
  for (const auto& [name, bytes] : files)
    stagedFiles.push_back(Join(staging, name));
  std::vector<std::string> folders{staging};
  folders.insert(folders.end(), made.begin(), made.end());
  platform::RemoveOnSignal(stagedFiles, folders);
  const auto discard = [&](const std::string& message) {
    platform::ForgetOnSignal();
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    return failed(message + "; nothing changed");
  };
  fs::create_directory(staging, fsError);
  if (fsError) return discard(staging + ": cannot create: " + fsError.message());
  for (const auto& [name, bytes] : files) {
    if (!platform::WriteNewFile(Join(staging, name), bytes, error)) return discard(error);
  }
  if (!platform::SyncFolder(staging, error)) return discard(error);
  {
    platform::HeldSignals held;
    if (!WritePointer(settings.folder, subfolder, installed.current, error)) {
      return discard(error);
    }
    platform::ForgetOnSignal();
  }
  RemoveUnnamed(settings.folder, subfolder, installed.current);
  out << "installed in " << staging;
  if (!installed.current.empty()) out << "; the data before is kept for --rollback";
  out << "\n";
  return kUpdateDone;
}

}  // namespace quorvane
