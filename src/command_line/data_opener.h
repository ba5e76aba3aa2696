// The data of whole calls the commands read (the cty data, Club Log's), opened through the
// public API as a program of the library opens it: which file is read, what is said of it on
// standard error, and the DataSource behind the Data, whose texts the answer lines show as the
// data writes them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "api/data_source.h"
#include "platform/data_folder.h"
#include "platform/standard_streams.h"

namespace quorvane::command_line {

// Whether the word after a bare --cty or --clublog names the option's file: a word holding a
// '.' that does not end in .adi, .adif or .adx, in any case. A call holds no '.', and a log is
// the command's input; what is in the current folder decides nothing.
bool NamesDataFile(const std::string& word);

enum class WholeCallData { kCty, kClublog };

class DataOpener {
 public:
  // Messages start with program's name.
  DataOpener(std::string_view program, const platform::DataSearch& dataSearch,
             platform::CommandStreams& streams)
      : program_(program), dataSearch_(dataSearch), streams_(streams) {}

  // The file read of the data named name (Prefix.txt, cty.csv, cty.xml.gz): the one the user
  // named, with a line on standard error when it is older than the copy that would be read
  // without it; else that copy. A named file of whole-call data is judged once Open has read
  // it, so that it is read once only.
  std::string Choose(const std::string& named, std::string_view name);

  // Reads the file as data of the kind; false with the reason, which starts with the path. With
  // wae, the cty data's entities that count only for the WAE award answer too.
  bool Open(const std::string& path, WholeCallData kind, bool wae, std::string& error);

  // After Open: the data, with its kind and version.
  const DataSource& Source() const { return *source_; }

 private:
  std::string_view program_;
  const platform::DataSearch& dataSearch_;
  platform::CommandStreams& streams_;
  std::unique_ptr<DataSource> source_;
  std::string named_;  // a file the user named, and its data's name, judged after Open
  std::string_view namedName_;
};

}  // namespace quorvane::command_line
