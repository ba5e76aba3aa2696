#include "command_line/data_opener.h"

#include "command_line/command_text.h"
#include "command_line/data_choice.h"

namespace quorvane::command_line {

bool NamesDataFile(const std::string& word) {
  if (word.find('.') == std::string::npos) return false;
  std::string lower;
  for (const char c : word)
    lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  return !lower.ends_with(".adi") && !lower.ends_with(".adif") && !lower.ends_with(".adx");
}

std::string DataOpener::Choose(const std::string& named, std::string_view name) const {
  if (named.empty()) return ChooseDataFile(dataSearch_, name);
  const std::string older = OlderThanFound(dataSearch_, name, named);
  if (!older.empty()) streams_.WriteError(Message(program_, named, older));
  return named;
}

bool DataOpener::Open(const std::string& path, WholeCallData kind, bool wae, std::string& error) {
  source_ = kind == WholeCallData::kClublog ? OpenClublogSource(path, error)
                                            : OpenCtySource(path, wae, error);
  return source_ != nullptr;
}

}  // namespace quorvane::command_line
