#include "lookup_command/lookup_command.h"

#include <memory>

#include "cty/cty_file.h"
#include "data_files/data_versions.h"
#include "fileio/error_number.h"
#include "fileio/error_table.h"
#include "lookup/prefix_loader.h"
#include "lookup/prefix_table.h"
#include "lookup_command/clublog_command.h"
#include "lookup_command/cty_command.h"
#include "lookup_command/entry_reader.h"
#include "lookup_command/prefix_command.h"
#include "platform/codepage.h"
#include "platform/input_file.h"
#include "platform/stream_text.h"
#include "text/first_item.h"
#include "text/text.h"

namespace quorvane {

namespace {

constexpr std::string_view kProgram = "quorvane-lookup";
constexpr std::size_t kReadSize = 64 * 1024;
// Past this much, buffered answers are sent on even while input keeps coming.
constexpr std::size_t kFlushSize = 256 * 1024;

constexpr std::string_view kSynopsis =
    "Usage: quorvane-lookup [--data FILE] [--fields] [--] [ENTRY ...]\n"
    "       quorvane-lookup --cty [FILE] [--wae] [--fields] [--] [ENTRY ...]\n"
    "       quorvane-lookup --clublog FILE [--date WHEN] [--fields] [--] [ENTRY ...]\n"
    "       quorvane-lookup --version | --data-folder\n";

// The places searched for a data file, for the help text.
std::string Searched(const platform::DataSearch& dataSearch, std::string_view name) {
  std::string places;
  for (const std::string& place : dataSearch.Candidates(name)) {
    if (!places.empty()) places += ",\n               else ";
    platform::AppendShownStreamText(places, place);
  }
  return places;
}

std::string Usage(const platform::DataSearch& dataSearch) {
  const std::string defaultData = Searched(dataSearch, kPrefixFileName);
  return std::string(kSynopsis) +
         "Shows the entities whose prefixes match each entry, as the Quorvane dialogue does:\n"
         "one line per line of its answer, the entry, a tab, then that line. Without ENTRY,\n"
         "reads one entry per line from standard input.\n"
         "\n"
         "  --data FILE  the prefix data (default: " +
         defaultData +
         ")\n"
         "  --fields     each matching entity's eight data fields instead of its line\n"
         "  --cty [FILE] resolve whole call signs from cty.csv or cty.dat instead: one line\n"
         "               per entry, the entry, a tab and the entity's name (empty if none);\n"
         "               FILE (one with a '.' in its name, or one that is there; --cty=FILE\n"
         "               always names one) defaults to " +
         Searched(dataSearch, kCtyFileName) +
         "\n"
         "  --wae        with --cty, count the entities of the WAE list too\n"
         "  --clublog FILE  resolve whole call signs from Club Log's cty.xml (or cty.xml.gz)\n"
         "               at the time of each contact: an input line may be CALL<TAB>WHEN\n"
         "  --date WHEN  with --clublog, the time of entries that give none (default: now);\n"
         "               YYYY-MM-DD, YYYYMMDD, YYYY-MM-DDTHH:MM[:SS][Z] or YYYYMMDD HHMM[SS],\n"
         "               UTC\n"
         "  --version    show the program's version and that of the data it finds, and end\n"
         "  --data-folder  show the folder whose Prefix.txt is read by default, and end\n"
         "  --help       show this help and end\n";
}

// Every message of the command is one line that starts with its name; the dialogue's own error
// line of a data file that cannot be opened is the one exception, written as the dialogue
// writes it.
// Messages quote outside bytes (file names, arguments, a data file's text) as the answers show
// them.
void Complain(CommandStreams& streams, std::string_view message) {
  std::string line = std::string(kProgram) + ": ";
  platform::AppendShownStreamText(line, message);
  streams.WriteError(line + "\n");
}

// One run over the entries: answers them from the loaded table or the cty resolver, and sends
// the answers on.
class LookupSession {
 public:
  LookupSession(CommandStreams& streams, const LookupOptions& options,
                const CtyResolver* cty = nullptr)
      : streams_(streams),
        cty_(cty),
        fields_(options.fields),
        table_(std::make_unique<PrefixTable>()) {
    // A fatal error number ends the process where it happens; the answers made so far go out
    // first.
    SetFatalExitStep([](void* session) { static_cast<LookupSession*>(session)->Flush(); }, this);
  }
  ~LookupSession() { SetFatalExitStep(nullptr, nullptr); }
  LookupSession(const LookupSession&) = delete;
  LookupSession& operator=(const LookupSession&) = delete;

  // Entries are then calls with their contact's time, resolved from Club Log's data.
  void UseClublog(const ClublogResolver& resolver, ClublogTime defaultTime) {
    clublog_ = &resolver;
    defaultTime_ = defaultTime;
  }

  // Loads the file the data search chose or the user named; when it cannot be loaded, the
  // line the dialogue would show goes to standard error.
  bool Load(const std::u16string& file) {
    if (const ErrorNumber failure = ReadPrefixTable(*table_, file); failure != 0) {
      std::string line;
      AppendLoadFailure(failure, line);
      streams_.WriteError(line);
      return false;
    }
    table_->BuildIndex();
    return true;
  }

  // Looks up one entry; false once the output has failed.
  bool Answer(const InputEntry& entry) {
    ++entryNumber_;
    const Text item =
        entry.ascii ? Text(FirstItem(entry.shown)) : platform::WideToAnsi(FirstItem(entry.line));
    if (!item.empty() && clublog_ != nullptr) {
      if (!AppendClublogAnswer(*clublog_, entry.shown, UpperCase(item), entry.when, defaultTime_,
                               fields_, buffer_)) {
        Complain(streams_, std::string(fromInput_ ? "line " : "entry ") +
                               std::to_string(entryNumber_) +
                               ": no time: " + std::string(entry.when));
      }
    } else if (!item.empty() && cty_ != nullptr) {
      AppendCtyAnswer(*cty_, entry.shown, UpperCase(item), fields_, buffer_);
    } else if (!item.empty()) {
      AppendPrefixAnswer(*table_, entry.shown, UpperCase(item), fields_, buffer_);
    }
    return buffer_.size() < kFlushSize || Flush();
  }

  bool Flush() {
    if (buffer_.empty()) return true;
    std::string error;
    if (!streams_.WriteOutput(buffer_, error)) {
      Complain(streams_, "cannot write the output: " + error);
      return false;
    }
    buffer_.clear();
    return true;
  }

  // Each line is read as the keys of an entry typed into the dialogue (entry_reader.h). Answers
  // so far go out before every read that may wait, so a program feeding entries one by one
  // through a pipe gets each answer without closing its end.
  int AnswerInput() {
    fromInput_ = true;
    const bool terminal = streams_.InputIsTerminal();
    EntryReader reader(clublog_ != nullptr);
    InputEntry entry;
    std::string error;
    std::vector<char> chunk(kReadSize);
    for (;;) {
      if (!Flush()) return kLookupExitFailure;
      const std::ptrdiff_t count = streams_.ReadInput(chunk.data(), chunk.size(), error);
      if (count < 0) {
        Complain(streams_, "cannot read the input: " + error);
        return kLookupExitFailure;
      }
      if (count == 0) break;
      std::string_view input(chunk.data(), static_cast<std::size_t>(count));
      while (reader.Next(input, entry)) {
        if (!Answer(entry)) return kLookupExitFailure;
        if (terminal && !Flush()) return kLookupExitFailure;
      }
    }
    if (reader.Finish(entry) && !Answer(entry)) return kLookupExitFailure;
    return Flush() ? kLookupExitOk : kLookupExitFailure;
  }

  // An argument is read as a line of input is: a CR or LF in it ends an entry there.
  int AnswerArguments(const std::vector<std::string>& arguments) {
    EntryReader reader(clublog_ != nullptr);
    InputEntry entry;
    for (const std::string& argument : arguments) {
      std::string_view input(argument);
      while (reader.Next(input, entry)) {
        if (!Answer(entry)) return kLookupExitFailure;
      }
      if (reader.Finish(entry) && !Answer(entry)) return kLookupExitFailure;
    }
    return Flush() ? kLookupExitOk : kLookupExitFailure;
  }

 private:
  CommandStreams& streams_;
  const CtyResolver* cty_;
  const ClublogResolver* clublog_ = nullptr;
  ClublogTime defaultTime_ = 0;
  std::size_t entryNumber_ = 0;
  bool fromInput_ = false;
  bool fields_;
  std::unique_ptr<PrefixTable> table_;
  std::string buffer_;  // answers not yet sent
};

// Whether the argument after a bare --cty is its file rather than the first entry: call signs
// have no '.', and a file that is there is meant.
bool NamesCtyFile(const std::string& argument) {
  if (argument.empty() || argument[0] == '-') return false;
  if (argument.find('.') != std::string::npos) return true;
  platform::InputFile file;
  std::string error;
  platform::OpenFailure failure = platform::OpenFailure::kOther;
  return file.Open(argument, error, &failure) || failure == platform::OpenFailure::kDirectory;
}

// An option that names a file, as "--name FILE" or "--name=FILE": false when the argument at i
// is not that option; otherwise the name goes to file (and i past it), or to problem why not.
bool TakeFileOption(const std::vector<std::string>& arguments, std::size_t& i,
                    std::string_view name, std::string& file, std::string& problem) {
  const std::string& argument = arguments[i];
  if (argument == name) {
    file = i + 1 < arguments.size() ? arguments[++i] : std::string();
  } else if (argument.starts_with(name) && argument.size() > name.size() &&
             argument[name.size()] == '=') {
    file = argument.substr(name.size() + 1);
  } else {
    return false;
  }
  if (file.empty()) problem = std::string(name) + " needs a file name";
  return true;
}

// Writes the text on standard output as the command's whole answer.
int WriteToOutput(CommandStreams& streams, const std::string& text) {
  std::string error;
  if (streams.WriteOutput(text, error)) return kLookupExitOk;
  Complain(streams, "cannot write the output: " + error);
  return kLookupExitFailure;
}

std::string DataFolder(const platform::DataSearch& dataSearch) {
  const std::string place = dataSearch.Find(kPrefixFileName);
  return place.size() > kPrefixFileName.size()
             ? place.substr(0, place.size() - kPrefixFileName.size() - 1)
             : std::string(".");
}

int Answer(LookupSession& run, const LookupOptions& options) {
  return options.entries.empty() ? run.AnswerInput() : run.AnswerArguments(options.entries);
}

int RunClublog(const LookupOptions& options, CommandStreams& streams) {
  ClublogData data;
  std::string error;
  if (!ReadClublogFile(options.clublogFile, data, error)) {
    Complain(streams, error);
    return kLookupExitFailure;
  }
  const ClublogResolver resolver(data);
  ClublogTime defaultTime = CurrentTime();
  if (!options.date.empty()) ParseContactTime(options.date, defaultTime);
  LookupSession run(streams, options);
  run.UseClublog(resolver, defaultTime);
  return Answer(run, options);
}

int RunCty(const LookupOptions& options, CommandStreams& streams,
           const platform::DataSearch& dataSearch) {
  CtyData data;
  std::string found;
  std::string error;
  const std::vector<std::string> candidates{options.ctyFile.empty() ? dataSearch.Find(kCtyFileName)
                                                                    : options.ctyFile};
  if (!FindCtyFile(candidates, data, found, error)) {
    Complain(streams, error);
    return kLookupExitFailure;
  }
  const CtyResolver resolver(data, options.wae);
  LookupSession run(streams, options, &resolver);
  return Answer(run, options);
}

int RunPrefix(const LookupOptions& options, CommandStreams& streams,
              const platform::DataSearch& dataSearch) {
  const std::string place =
      options.dataFile.empty() ? dataSearch.Find(kPrefixFileName) : options.dataFile;
  // A device would only fill the loader's bound, or wait for ever: it is refused, as the cty
  // data refuses it. A pipe is read to its end.
  if (platform::IsDevice(place)) {
    Complain(streams, place + ": a device, not a data file");
    return kLookupExitFailure;
  }
  // The name reaches the file as the system takes it: no ANSI code page stands between.
  const std::u16string file = platform::PathToWide(place);
  LookupSession run(streams, options);
  if (!run.Load(file)) return kLookupExitFailure;
  return Answer(run, options);
}

// The options that exclude each other or go only with another.
bool CheckLookupOptions(const LookupOptions& options, std::string& problem) {
  if (options.cty + !options.dataFile.empty() + !options.clublogFile.empty() > 1) {
    problem = "--data, --cty and --clublog name kinds of data: give one";
    return false;
  }
  if (!options.date.empty() && options.clublogFile.empty()) {
    problem = "--date goes with --clublog";
    return false;
  }
  ClublogTime time = 0;
  if (!options.date.empty() && !ParseContactTime(options.date, time)) {
    problem = "--date: no time: " + options.date;
    return false;
  }
  if (options.wae && !options.cty) {
    problem = "--wae goes with --cty";
    return false;
  }
  return true;
}

}  // namespace

bool ParseLookupArguments(const std::vector<std::string>& arguments, LookupOptions& options,
                          std::string& problem) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      options.entries.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--fields") {
      options.fields = true;
    } else if (argument == "--help") {
      options.help = true;
      return true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--data-folder") {
      options.dataFolder = true;
    } else if (argument == "--wae") {
      options.wae = true;
    } else if (argument == "--cty") {
      options.cty = true;
      if (i + 1 < arguments.size() && NamesCtyFile(arguments[i + 1])) {
        options.ctyFile = arguments[++i];
      }
    } else if (argument.starts_with("--cty=")) {
      options.cty = true;
      TakeFileOption(arguments, i, "--cty", options.ctyFile, problem);
      if (!problem.empty()) return false;
    } else if (TakeFileOption(arguments, i, "--clublog", options.clublogFile, problem) ||
               TakeFileOption(arguments, i, "--data", options.dataFile, problem)) {
      if (!problem.empty()) return false;
    } else if (TakeFileOption(arguments, i, "--date", options.date, problem)) {
      if (!problem.empty()) {
        problem = "--date needs a time";
        return false;
      }
    } else {
      problem = "unknown option " + argument;
      return false;
    }
  }
  return CheckLookupOptions(options, problem);
}

int RunLookupCommand(const std::vector<std::string>& arguments, CommandStreams& streams,
                     const platform::DataSearch& dataSearch) {
  LookupOptions options;
  std::string problem;
  if (!ParseLookupArguments(arguments, options, problem)) {
    Complain(streams, problem);
    streams.WriteError(std::string(kSynopsis) + "Try quorvane-lookup --help for more.\n");
    return kLookupExitUsage;
  }
  if (options.help) return WriteToOutput(streams, Usage(dataSearch));
  if (!options.clublogFile.empty()) return RunClublog(options, streams);
  if (options.version) return WriteToOutput(streams, VersionText(kProgram, dataSearch));
  // The interactive program's launcher reads where the default Prefix.txt is, so that both
  // choose the same data by the same rule.
  if (options.dataFolder) return WriteToOutput(streams, DataFolder(dataSearch) + "\n");
  if (options.cty) return RunCty(options, streams, dataSearch);
  return RunPrefix(options, streams, dataSearch);
}

}  // namespace quorvane
