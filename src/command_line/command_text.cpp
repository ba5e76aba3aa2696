#include "command_line/command_text.h"

#include <vector>

#include "command_line/data_versions.h"
#include "platform/stream_text.h"

namespace quorvane::command_line {

namespace {

// Put into the version text right after its first line by VersionText below.
constexpr std::string_view kCopyright =
    "Copyright (c) 2020-2026 Dorvel Pemberk QX0ZZQ and the Quorvane developers\n"
    "License MIT <https://opensource.org/license/mit>: free to use and change; NO WARRANTY.\n";

}  // namespace

std::string Message(std::string_view program, std::string_view text) {
  std::string line = std::string(program) + ": ";
  // The text is appended in its shown form, not copied raw, so a control byte in it is not written
  // as it stands.
  platform::AppendShownStreamText(line, text);
  return line + "\n";
}

std::string Message(std::string_view program, std::string_view file, std::string_view text) {
  std::string line = std::string(program) + ": ";
  platform::AppendShownStreamText(line, file);
  line += ": ";
  platform::AppendShownStreamText(line, text);
  return line + "\n";
}

int UsageError(platform::CommandStreams& streams, std::string_view program,
               std::string_view problem, std::string_view synopsis) {
  // Message already ends in a newline; the synopsis is followed directly by "Try", so it needs its
  // own trailing newline to keep that on a line of its own.
  streams.WriteError(Message(program, problem) + std::string(synopsis) + "Try " +
                     std::string(program) + " --help for more.\n");
  return kExitUsage;
}

int WriteAnswer(platform::CommandStreams& streams, std::string_view program,
                std::string_view text) {
  std::string error;
  // On failure WriteOutput fills error, which then becomes the reason on standard error.
  if (streams.WriteOutput(text, error)) return kExitOk;
  streams.WriteError(Message(program, "cannot write the output: " + error));
  return kExitFailure;
}

std::string DataSearchText(const platform::DataSearch& dataSearch, std::string_view name,
                           std::string_view indent) {
  // front() below relies on Candidates giving at least one place, the current directory's copy.
  const std::vector<std::string> places = dataSearch.Candidates(name);
  std::string text;
  platform::AppendShownStreamText(text, places.front());
  const std::string nextLine = ",\n" + std::string(indent);
  // With two places this gives "cty.csv,\n  else /usr/share/quorvane/cty.csv"; with three, "else
  // the newer of" the second place and "and" the third on the next line.
  if (places.size() > 1) text += nextLine + (places.size() > 2 ? "else the newer of " : "else ");
  for (std::size_t i = 1; i < places.size(); ++i) {
    if (i > 1) text += "\n" + std::string(indent) + "and ";
    platform::AppendShownStreamText(text, places[i]);
  }
  return text;
}

std::string VersionText(std::string_view program, const platform::DataSearch& dataSearch) {
  std::string text = quorvane::VersionText(program, dataSearch);
  // The first line is "NAME VERSION", as the GNU tools start theirs.
  const std::size_t firstLineEnd = text.find('\n');
  text.insert(firstLineEnd == std::string::npos ? text.size() : firstLineEnd + 1, kCopyright);
  return text;
}

}  // namespace quorvane::command_line
