// One download of data, judged whole before it may be installed: it must be the kind of data
// asked for, no web page, not older than the installed copy and not cut short. Both kinds, the
// cty data and Club Log's, go through the one Fetch; what tells them apart is a FetchedKind.
#pragma once

#include <string>
#include <string_view>

#include "clublog/clublog_data.h"
#include "cty/cty_data.h"
#include "update_command/update_folder.h"

namespace quorvane {

// One kind of data as Fetch judges it: read from the downloaded bytes, weighed against the
// installed copy (if any), and told in the report.
class FetchedKind {
 public:
  virtual ~FetchedKind() = default;
  virtual std::string_view FileName() const = 0;
  virtual bool HasInstalled() const = 0;
  virtual std::string InstalledVersion() const = 0;  // empty without one
  // Reads the downloaded bytes as the new data; false with why, which follows "NAME from URL: ".
  virtual bool Read(const std::string& bytes, std::string& why) = 0;
  virtual std::string Version() const = 0;  // the new data's; empty: it names none
  // The new data's version as the refusal of older data words it ("is version 20230101").
  virtual std::string VersionWords() const = 0;
  // Why the new data, though not older, is refused beside the installed (a cut file), following
  // "NAME from URL "; empty when it is not.
  virtual std::string Shrunk() const = 0;
  // The report's lines on what changes from the installed data to the new.
  virtual std::string Changes() const = 0;
};

// cty.csv, of which Prefix.txt is made.
class CtyKind final : public FetchedKind {
 public:
  explicit CtyKind(const CtyData* installed) : installed_(installed) {}
  std::string_view FileName() const override;
  bool HasInstalled() const override { return installed_ != nullptr; }
  std::string InstalledVersion() const override;
  bool Read(const std::string& bytes, std::string& why) override;
  std::string Version() const override;
  std::string VersionWords() const override;
  std::string Shrunk() const override;
  std::string Changes() const override;

  std::string prefixText;  // Prefix.txt, made of the new data

 private:
  const CtyData* installed_;
  CtyData data_;
};

// Club Log's packed cty.xml.
class ClublogKind final : public FetchedKind {
 public:
  explicit ClublogKind(const ClublogData* installed) : installed_(installed) {}
  std::string_view FileName() const override;
  bool HasInstalled() const override { return installed_ != nullptr; }
  std::string InstalledVersion() const override;
  bool Read(const std::string& bytes, std::string& why) override;
  std::string Version() const override;
  std::string VersionWords() const override;
  std::string Shrunk() const override { return {}; }
  std::string Changes() const override;

 private:
  const ClublogData* installed_;
  ClublogData data_;
};

struct FetchRequest {
  std::string url;  // without the key
  std::string key;  // Club Log's, added to the URL; empty: none
  std::string userAgent;
  const Validators* validators = nullptr;  // the installed copy's, if the server gave any
  bool force = false;                      // take the data whatever the installed copy is
};

// The outcome of one Fetch.
struct Fetched {
  bool fresh = false;  // new data, to install
  std::string bytes;
  Validators validators;
};

// Downloads the file, conditionally when the installed copy came with validators and --force
// is not given, and judges it. True when the data is new (fetched.fresh) or the installed copy
// is current, either told in the report's lines; false with a message in error. Neither ever
// shows the key or the URL's query.
bool Fetch(const FetchRequest& request, FetchedKind& kind, Fetched& fetched, std::string& report,
           std::string& error);

}  // namespace quorvane
