/*
 * Decides which data file a command reads and opens it as cty or Club Log data, keeping the
 * DataSource. A named Prefix.txt is checked against the found copy at once in Choose; other named
 * files are only remembered there and checked in Open, using the version from the data just
 * loaded.
 */
#include "command_line/data_opener.h"

#include "command_line/command_text.h"
#include "command_line/data_choice.h"
#include "lookup/prefix_file.h"

namespace quorvane::command_line {

bool NamesDataFile(const std::string& word) {
  if (word.find('.') == std::string::npos) return false;
  std::string lower;
  // Only ASCII letters are lowered, enough for "LOG.ADIF" to match ".adif".
  for (const char c : word)
    lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  return !lower.ends_with(".adi") && !lower.ends_with(".adif") && !lower.ends_with(".adx");
}

std::string DataOpener::Choose(const std::string& named, std::string_view name) {
  if (named.empty()) return ChooseDataFile(dataSearch_, name);
  // Other data would have to be fully read to learn its version, so its check waits for Open.
  if (name == kPrefixFileName) {
    // Its version is in its first line.
    const std::string older = OlderThanFound(dataSearch_, name, named);
    if (!older.empty()) streams_.WriteError(Message(program_, named, older));
  } else {
    named_ = named;
    namedName_ = name;
  }
  return named;
}

bool DataOpener::Open(const std::string& path, WholeCallData kind, bool wae, std::string& error) {
  source_ = kind == WholeCallData::kClublog ? OpenClublogSource(path, error)
                                            : OpenCtySource(path, wae, error);
  // Only a path equal, as text, to the one Choose was given gets the check.
  if (source_ != nullptr && !named_.empty() && named_ == path) {
    // The named file's version as the data just read gives it, rather than from a second read.
    const std::string older = OlderThanFound(dataSearch_, namedName_, named_, source_->Version());
    if (!older.empty()) streams_.WriteError(Message(program_, named_, older));
  }
  return source_ != nullptr;
}

}  // namespace quorvane::command_line
