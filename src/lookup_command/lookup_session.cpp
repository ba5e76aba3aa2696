#include "lookup_command/lookup_session.h"

#include "command_line/command_text.h"
#include "fileio/error_table.h"
#include "platform/codepage.h"
#include "text/first_item.h"

namespace quorvane {

namespace {

constexpr std::size_t kReadSize = 64 * 1024;

}  // namespace

LookupSession::LookupSession(platform::CommandStreams& streams, EntryAnswerer& answerer, bool dated)
    : streams_(streams),
      answerer_(answerer),
      dated_(dated),
      standardOutput_(streams),
      output_(standardOutput_) {
  // A fatal error number ends the process where it happens; the answers made so far go out
  // first.
  SetFatalExitStep([](void* session) { static_cast<LookupSession*>(session)->Flush(); }, this);
}

LookupSession::~LookupSession() {
  SetFatalExitStep(nullptr, nullptr);
}

bool LookupSession::Answer(const InputEntry& entry) {
  ++entryNumber_;
  std::string_view item;
  if (entry.ascii) {
    item = FirstItem(entry.keys);
  } else {
    converted_ = platform::WideToAnsi(FirstItem(entry.line));
    item = converted_;
  }
  if (!item.empty() && !answerer_.Answer(entry, item, output_.Text())) {
    streams_.WriteError(
        command_line::Message(kLookupProgram, std::string(fromInput_ ? "line " : "entry ") +
                                                  std::to_string(entryNumber_) +
                                                  ": no time: " + std::string(entry.when)));
  }
  return !output_.Full() || Flush();
}

bool LookupSession::Flush() {
  std::string error;
  if (output_.Send(error)) return true;
  streams_.WriteError(command_line::Message(kLookupProgram, "cannot write the output: " + error));
  return false;
}

// Each line is read as the keys of an entry typed into the dialogue (entry_reader.h). Answers so
// far go out before every read that may wait, so a program feeding entries one by one through a
// pipe gets each answer without closing its end.
int LookupSession::AnswerInput() {
  fromInput_ = true;
  const bool terminal = streams_.InputIsTerminal();
  EntryReader reader(dated_);
  InputEntry entry;
  std::string error;
  std::vector<char> chunk(kReadSize);
  for (;;) {
    if (streams_.InputMayWait() && !Flush()) return command_line::kExitFailure;
    const std::ptrdiff_t count = streams_.ReadInput(chunk.data(), chunk.size(), error);
    if (count < 0) {
      streams_.WriteError(command_line::Message(kLookupProgram, "cannot read the input: " + error));
      return command_line::kExitFailure;
    }
    if (count == 0) break;
    std::string_view input(chunk.data(), static_cast<std::size_t>(count));
    while (reader.Next(input, entry)) {
      if (!Answer(entry)) return command_line::kExitFailure;
      if (terminal && !Flush()) return command_line::kExitFailure;
    }
  }
  if (reader.Finish(entry) && !Answer(entry)) return command_line::kExitFailure;
  return Flush() ? command_line::kExitOk : command_line::kExitFailure;
}

// An argument is read as a line of input is: a CR or LF in it ends an entry there.
int LookupSession::AnswerArguments(const std::vector<std::string>& arguments) {
  EntryReader reader(dated_);
  InputEntry entry;
  for (const std::string& argument : arguments) {
    std::string_view input(argument);
    while (reader.Next(input, entry)) {
      if (!Answer(entry)) return command_line::kExitFailure;
    }
    if (reader.Finish(entry) && !Answer(entry)) return command_line::kExitFailure;
  }
  return Flush() ? command_line::kExitOk : command_line::kExitFailure;
}

}  // namespace quorvane
