#include "update_command/data_fetch.h"

#include <utility>

#include "command_line/data_choice.h"
#include "convert_command/cty_convert.h"
#include "cty/cty_file.h"
#include "platform/http.h"
#include "update_command/data_changes.h"
#include "update_command/fetch_rules.h"

namespace quorvane {

namespace {

std::string VersionOrNone(std::string_view version) {
  return version.empty() ? std::string("none") : std::string(version);
}

// Asks for one file, conditionally when validators are given. False with a message; true with
// response filled (304 included), a 200 being checked as no web page. where is "NAME from URL".
bool Download(const FetchRequest& request, const Validators* validators, const std::string& where,
              platform::HttpResponse& response, std::string& error) {
  platform::HttpRequest http;
  http.url = request.key.empty() ? request.url : WithKey(request.url, request.key);
  http.userAgent = request.userAgent;
  if (validators != nullptr) {
    http.ifNoneMatch = validators->etag;
    http.ifModifiedSince = validators->lastModified;
  }
  std::string httpError;
  if (!platform::HttpGet(http, response, httpError)) {
    error = where + ": " + httpError;
    return false;
  }
  if (response.status == 304) return true;
  if (!request.key.empty() && (response.status == 401 || response.status == 403)) {
    error = where + ": Club Log refused the key (HTTP " + std::to_string(response.status) +
            "); check QUORVANE_CLUBLOG_KEY or the clublog-key file";
    return false;
  }
  if (response.status != 200) {
    error = where + ": the server answered HTTP " + std::to_string(response.status);
    return false;
  }
  if (LooksLikeWebPage(response.contentType, response.body)) {
    error = where + ": the server sent a web page, not the data";
    return false;
  }
  return true;
}

}  // namespace

std::string_view CtyKind::FileName() const {
  return kCtyFileName;
}

std::string CtyKind::InstalledVersion() const {
  return installed_ == nullptr ? "" : std::string(CtyVersion(*installed_));
}

bool CtyKind::Read(const std::string& bytes, std::string& why) {
  std::string error;
  if (!ParseCty(bytes, data_, error)) {
    why = "not cty.csv data: " + error;
    return false;
  }
  if (data_.format != CtyFormat::kCsv) {
    why = "cty.dat data, not cty.csv (it names no entity numbers)";
    return false;
  }
  if (!ConvertCtyData(data_, prefixText, error)) {
    why = "cannot make Prefix.txt of it: " + error;
    return false;
  }
  return true;
}

std::string CtyKind::Version() const {
  return std::string(CtyVersion(data_));
}

std::string CtyKind::VersionWords() const {
  const std::string version = Version();
  return version.empty() ? "names no version (a cut file?)" : "is version " + version;
}

// A file cut at a line's end still parses: the entities it lost tell it.
std::string CtyKind::Shrunk() const {
  if (data_.entities.size() * 10 >= installed_->entities.size() * 9) return {};
  return "holds " + std::to_string(data_.entities.size()) +
         " entities where the installed data holds " + std::to_string(installed_->entities.size()) +
         ": a cut file? not installed (--force installs it)";
}

std::string CtyKind::Changes() const {
  return CtyChanges(installed_, data_);
}

std::string_view ClublogKind::FileName() const {
  return kClublogFileName;
}

std::string ClublogKind::InstalledVersion() const {
  return installed_ == nullptr ? "" : std::string(installed_->date);
}

bool ClublogKind::Read(const std::string& bytes, std::string& why) {
  std::string error;
  if (!ParseClublog(bytes, data_, error)) {
    why = "not Club Log's data: " + error;
    return false;
  }
  return true;
}

std::string ClublogKind::Version() const {
  return std::string(data_.date);
}

std::string ClublogKind::VersionWords() const {
  return "is dated " + VersionOrNone(Version());
}

std::string ClublogKind::Changes() const {
  return ClublogChanges(installed_, data_);
}

bool Fetch(const FetchRequest& request, FetchedKind& kind, Fetched& fetched, std::string& report,
           std::string& error) {
  const std::string name(kind.FileName());
  const std::string shown = ShownUrl(request.url);
  const std::string where = name + " from " + shown;
  // Without --force the new data is weighed against the installed, and need not come again
  // when the server says it has not changed.
  const bool weighed = kind.HasInstalled() && !request.force;
  platform::HttpResponse response;
  if (!Download(request, weighed ? request.validators : nullptr, where, response, error)) {
    return false;
  }
  const std::string installed = kind.InstalledVersion();
  if (response.status == 304) {
    report += name + ": " + VersionOrNone(installed) + ", not changed (" + shown + ")\n";
    return true;
  }
  std::string why;
  if (!kind.Read(response.body, why)) {
    error = where + ": " + why;
    return false;
  }
  const std::string version = kind.Version();
  if (weighed) {
    if (Older(version, installed)) {
      error = where + " " + kind.VersionWords() + ", older than the installed " + installed +
              ": not installed (--force installs it)";
      return false;
    }
    if (const std::string shrunk = kind.Shrunk(); !shrunk.empty()) {
      error = where + " " + shrunk;
      return false;
    }
    if (version == installed) {
      report += name + ": " + VersionOrNone(installed) + ", already installed (" + shown + ")\n";
      return true;
    }
  }
  fetched.fresh = true;
  fetched.bytes = std::move(response.body);
  fetched.validators = {response.etag, response.lastModified};
  report += name + ": " + VersionOrNone(installed) + " -> " + VersionOrNone(version) + " (" +
            shown + ")\n" + kind.Changes();
  return true;
}

}  // namespace quorvane
