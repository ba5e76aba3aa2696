#include "lookup_command/lookup_command.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "api/data_source.h"
#include "clublog/clublog_data.h"
#include "clublog/clublog_time.h"
#include "command_line/argument_parser.h"
#include "command_line/data_choice.h"
#include "cty/cty_file.h"
#include "fileio/error_number.h"
#include "fileio/error_table.h"
#include "geo/locator.h"
#include "lookup/prefix_loader.h"
#include "lookup/prefix_table.h"
#include "lookup_command/answer_path.h"
#include "lookup_command/entity_line.h"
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
constexpr std::size_t kFlushSize = 1024 * 1024;

constexpr std::string_view kSynopsis =
    "Usage: quorvane-lookup [--data FILE] [OUTPUT] [--] [ENTRY ...]\n"
    "       quorvane-lookup --cty [--data FILE] [--wae] [OUTPUT] [--] [ENTRY ...]\n"
    "       quorvane-lookup --clublog [--data FILE] [--date WHEN] [OUTPUT] [--]\n"
    "                       [ENTRY ...]\n"
    "       quorvane-lookup --locator [--from LOCATOR] [FORMAT] [--] [LOCATOR ...]\n"
    "       quorvane-lookup -h | --help | -V | --version | --data-folder\n"
    "OUTPUT: --fields | FORMAT, and with --cty or --clublog: FORMAT --from LOCATOR\n"
    "FORMAT: --format=tsv|csv|json [--header]\n";

// The places searched for a data file, for the help text.
std::string Searched(const platform::DataSearch& dataSearch, std::string_view name) {
  const std::vector<std::string> places = dataSearch.Candidates(name);
  std::string text;
  platform::AppendShownStreamText(text, places.front());
  if (places.size() > 1)
    text += places.size() > 2 ? ",\n               else the newer of " : ",\n               else ";
  for (std::size_t i = 1; i < places.size(); ++i) {
    if (i == 2) text += "\n               and ";
    platform::AppendShownStreamText(text, places[i]);
  }
  return text;
}

// Where the default of --from is read, for the help text.
std::string FromSetting(const std::string& configFolder) {
  if (configFolder.empty()) return "none";
  std::string text = "the first line of\n               ";
  platform::AppendShownStreamText(text, configFolder + "/" + std::string(kFromFileName));
  return text;
}

std::string Usage(const platform::DataSearch& dataSearch, const std::string& configFolder) {
  return std::string(kSynopsis) +
         "Shows the entities whose prefixes match each entry, as the Quorvane dialogue\n"
         "does: one line per line of its answer, the entry, a tab, then that line.\n"
         "Without ENTRY, reads one entry per line from standard input.\n"
         "\n"
         "  --data FILE  the data file of the mode chosen (default: the prefix data\n"
         "               " +
         Searched(dataSearch, kPrefixFileName) +
         ";\n"
         "               with --cty, " +
         Searched(dataSearch, kCtyFileName) +
         ";\n"
         "               with --clublog, " +
         Searched(dataSearch, kClublogFileName) +
         ")\n"
         "  --fields     each matching entity's eight data fields instead of its line\n"
         "  --format=tsv|csv|json  for programs: one row per answer, the same columns in\n"
         "               every mode: entry, time (--clublog only), dxcc, name,\n"
         "               adif_name, continent, cq_zone, itu_zone, latitude, longitude,\n"
         "               utc_offset, kind, exception, whitelist_blocked,\n"
         "               outside_entity_dates, primary_prefix; empty (JSON: null) when\n"
         "               unknown; json is JSON Lines\n"
         "  --header     with --format=tsv or csv, the columns' names first\n"
         "  --from LOCATOR  the way from the centre of LOCATOR's square to each answer's\n"
         "               position, with --format in the --cty and --clublog modes and\n"
         "               in the --locator mode: six more columns, heading,\n"
         "               long_path_heading and distance_km on the WGS-84 ellipsoid, then\n"
         "               sphere_heading, sphere_long_path_heading and\n"
         "               sphere_distance_km on a sphere of radius 6371 km, as most\n"
         "               logging programs give them; degrees from true north, km\n"
         "               (default: " +
         FromSetting(configFolder) +
         ")\n"
         "  --locator    each entry is a Maidenhead locator of 2 to 10 characters, in\n"
         "               any case: one line per entry, the entry, the latitude and\n"
         "               longitude of its square's centre and, with --from, the\n"
         "               heading, long-path heading and distance (WGS-84), parted by\n"
         "               tabs, or \"not a locator\" and why; with --format, the columns\n"
         "               entry, latitude, longitude, those of --from, and error\n"
         "  --cty        resolve whole call signs from cty.csv or cty.dat instead: one\n"
         "               line per entry, the entry, a tab and the entity's name (empty if\n"
         "               none)\n"
         "  --wae        with --cty, count the entities of the WAE list too\n"
         "  --clublog    resolve whole call signs from Club Log's cty.xml (or cty.xml.gz)\n"
         "               at the time of each contact: an input line may be CALL<TAB>WHEN\n"
         "  --date WHEN  with --clublog, the time of entries that give none (default:\n"
         "               now); YYYY-MM-DD, YYYYMMDD, YYYY-MM-DDTHH:MM[:SS][Z] or\n"
         "               YYYYMMDD HHMM[SS], UTC\n"
         "  --cty=FILE, --clublog=FILE  the mode and its file at once; --cty FILE and\n"
         "               --clublog FILE take the next word as the file when it has a '.'\n"
         "               in its name or is there\n"
         "  -V, --version  show the program's version and that of the data it finds\n"
         "  --data-folder  show the folder whose Prefix.txt is read by default, and end\n"
         "  -h, --help   show this help and end\n";
}

// Every message of the command is one line that starts with its name, and the file's when
// there is one. Messages quote outside bytes (file names, arguments, a data file's text) as the
// answers show them.
void Complain(CommandStreams& streams, std::string_view message) {
  streams.WriteError(command_line::Message(kProgram, message));
}

void Complain(CommandStreams& streams, std::string_view file, std::string_view message) {
  streams.WriteError(command_line::Message(kProgram, file, message));
}

// One run over the entries: answers them from the loaded table or the data of whole calls, and
// sends the answers on.
class LookupSession {
 public:
  LookupSession(CommandStreams& streams, const LookupOptions& options)
      : streams_(streams),
        fields_(options.fields),
        formatted_(options.formatted),
        format_(options.format),
        table_(std::make_unique<PrefixTable>()) {
    // Room for one step of answers and a long line past it, taken once.
    buffer_.reserve(kFlushSize + kFlushSize / 16);
    if (!options.from.empty()) paths_.emplace(options.fromPosition);
    // A fatal error number ends the process where it happens; the answers made so far go out
    // first.
    SetFatalExitStep([](void* session) { static_cast<LookupSession*>(session)->Flush(); }, this);
  }
  ~LookupSession() { SetFatalExitStep(nullptr, nullptr); }
  LookupSession(const LookupSession&) = delete;
  LookupSession& operator=(const LookupSession&) = delete;

  // Loads the file the data search chose or the user named; when it cannot be loaded, its
  // error number and text, as the dialogue would show them, go to standard error.
  bool Load(const std::string& place, const std::u16string& file) {
    if (const ErrorNumber failure = ReadPrefixTable(*table_, file); failure != 0) {
      Complain(streams_, place, std::to_string(failure) + " " + ErrorText(failure));
      return false;
    }
    table_->BuildIndex();
    return true;
  }

  // Entries are then whole calls, answered from this data; dated data answers each entry at its
  // time, else at the default time (defaultWhen: as the lines show it).
  void UseData(const DataSource& data, bool dated, ClublogTime defaultTime,
               std::string defaultWhen) {
    data_ = &data;
    dated_ = dated;
    defaultTime_ = defaultTime;
    defaultWhen_ = std::move(defaultWhen);
  }

  // Entries are then locators, answered with their positions.
  void UseLocators() { locators_ = true; }

  // The names of the columns, before any answer.
  void WriteHeader() {
    if (locators_) {
      AppendLocatorHeader(format_, paths_.has_value(), buffer_);
    } else {
      AppendAnswerHeader(format_, dated_, paths_.has_value(), buffer_);
    }
  }

  // Looks up one entry; false once the output has failed.
  bool Answer(const InputEntry& entry) {
    ++entryNumber_;
    std::string_view item;
    if (entry.ascii) {
      item = FirstItem(entry.keys);
    } else {
      converted_ = platform::WideToAnsi(FirstItem(entry.line));
      item = converted_;
    }
    if (!item.empty() && locators_) {
      AnswerLocator(entry.shown, item);
    } else if (!item.empty() && formatted_) {
      AnswerFormatted(entry, UpperCase(item));
    } else if (!item.empty() && data_ != nullptr) {
      AnswerWholeCall(entry, item);  // the data's own rule makes it upper case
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
    EntryReader reader(dated_);
    InputEntry entry;
    std::string error;
    std::vector<char> chunk(kReadSize);
    for (;;) {
      if (streams_.InputMayWait() && !Flush()) return kLookupExitFailure;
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
    EntryReader reader(dated_);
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
  void ComplainOfTime(std::string_view when) {
    Complain(streams_, std::string(fromInput_ ? "line " : "entry ") + std::to_string(entryNumber_) +
                           ": no time: " + std::string(when));
  }

  // The entity's name or fields, after the line as shown; nothing when the line's time is none.
  void AnswerWholeCall(const InputEntry& entry, std::string_view call) {
    ClublogTime time = defaultTime_;
    const bool timed = !dated_ || entry.when.empty() || TimeOf(entry.when, time);
    if (!timed) {
      Clear(entity_);
      Clear(texts_);
    }
    // The name alone needs none of the numbers' texts.
    const Entity& answer =
        timed ? data_->ResolveAsWritten(call, time, entity_, fields_ ? &texts_ : nullptr) : entity_;
    const std::string_view shownWhen = dated_ && !entry.dated ? defaultWhen_ : std::string_view();
    lines_.Append(entry.shown, shownWhen, answer, texts_, fields_, buffer_);
    if (!timed) ComplainOfTime(entry.when);
  }

  // A line's time; the lines of one log often give the same time one after another.
  bool TimeOf(std::string_view when, ClublogTime& time) {
    if (when == lastWhen_) {
      time = lastTime_;
      return true;
    }
    if (!ParseContactTime(when, time)) return false;
    lastWhen_.assign(when);
    lastTime_ = time;
    return true;
  }

  // One row per answer: the entity of a whole call, or each entity whose prefix matches.
  void AnswerFormatted(const InputEntry& entry, const Text& query) {
    std::string_view shownEntry = entry.shown;
    std::string_view shownTime = defaultWhen_;
    if (dated_ && entry.dated) {
      // The line's own Tab parts the entry from its time; every other control is a glyph.
      const std::size_t tab = shownEntry.find('\t');
      shownTime = tab == std::string_view::npos ? std::string_view() : shownEntry.substr(tab + 1);
      shownEntry = shownEntry.substr(0, tab);
    }
    if (data_ == nullptr) {
      AppendPrefixRows(*table_, shownEntry, query, format_, entity_, buffer_);
      return;
    }
    // The time as it stands: the first second of 1970 is a time like any other, not "now".
    ClublogTime time = defaultTime_;
    const Entity* answer = &entity_;
    if (dated_ && !entry.when.empty() && !TimeOf(entry.when, time)) {
      ComplainOfTime(entry.when);
      Clear(entity_);
    } else {
      answer = &data_->ResolveAsWritten(query, time, entity_, nullptr);
    }
    if (!paths_) {
      AppendAnswerRow(format_, shownEntry, dated_, shownTime, *answer, buffer_);
      return;
    }
    const bool placed = answer->kind == EntityKind::kEntity && answer->hasPosition;
    const AnswerPath& path =
        placed ? paths_->To({answer->latitude, answer->longitude}) : AnswerPaths::None();
    AppendAnswerRow(format_, shownEntry, dated_, shownTime, *answer, path, buffer_);
  }

  // A locator's position, or why the entry is none: an answer of its own, as "not found" is.
  void AnswerLocator(std::string_view shownEntry, std::string_view locator) {
    GeoPosition position;
    std::string error;
    const AnswerPath* path = nullptr;
    if (LocatorToPosition(locator, position, error) && paths_) path = &paths_->To(position);
    if (paths_ && path == nullptr) path = &AnswerPaths::None();
    if (formatted_) {
      AppendLocatorRow(format_, shownEntry, position, error, path, buffer_);
    } else {
      AppendLocatorLine(shownEntry, position, error, path, buffer_);
    }
  }

  CommandStreams& streams_;
  ClublogTime defaultTime_ = 0;
  std::string defaultWhen_;  // the default time as the lines show it
  std::size_t entryNumber_ = 0;
  bool fromInput_ = false;
  bool fields_;
  bool formatted_;
  AnswerFormat format_;
  const DataSource* data_ = nullptr;  // whole calls are answered from the public API's data
  bool dated_ = false;
  bool locators_ = false;
  std::optional<AnswerPaths> paths_;  // with --from: the way to each answer's position
  std::string lastWhen_;              // the last time read, as written, and what it is
  ClublogTime lastTime_ = 0;
  Entity entity_;      // the last answer, its memory kept for the next
  EntityTexts texts_;  // its numbers as the data writes them
  EntityLineWriter lines_;
  std::string converted_;  // an entry that is not ASCII, in the ANSI code page
  std::unique_ptr<PrefixTable> table_;
  std::string buffer_;  // answers not yet sent
};

// Whether the word after a bare --cty or --clublog is its file rather than the first entry:
// call signs have no '.', and a file that is there is meant.
bool NamesDataFile(const std::string& argument) {
  if (argument.find('.') != std::string::npos) return true;
  platform::InputFile file;
  std::string error;
  platform::OpenFailure failure = platform::OpenFailure::kOther;
  return file.Open(argument, error, &failure) || failure == platform::OpenFailure::kDirectory;
}

// The file of the data read: the one the user named, said to be older when it is than the copy
// that would be read without it; else that copy.
std::string DataFile(const std::string& named, const platform::DataSearch& dataSearch,
                     std::string_view name, CommandStreams& streams) {
  if (named.empty()) return ChooseDataFile(dataSearch, name);
  const std::string older = OlderThanFound(dataSearch, name, named);
  if (!older.empty()) Complain(streams, named, older);
  return named;
}

std::string DataFolder(const platform::DataSearch& dataSearch) {
  const std::string place = ChooseDataFile(dataSearch, kPrefixFileName);
  return place.size() > kPrefixFileName.size()
             ? place.substr(0, place.size() - kPrefixFileName.size() - 1)
             : std::string(".");
}

int Answer(LookupSession& run, const LookupOptions& options) {
  return options.entries.empty() ? run.AnswerInput() : run.AnswerArguments(options.entries);
}

// "YYYY-MM-DDTHH:MM:SSZ", a form the dated lines take as input too.
std::string UtcTimeText(ClublogTime time) {
  using namespace std::chrono;
  const sys_seconds when{seconds(time)};
  const sys_days day = floor<days>(when);
  const year_month_day date(day);
  const hh_mm_ss<seconds> clock(when - day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

int RunClublog(const LookupOptions& options, CommandStreams& streams,
               const platform::DataSearch& dataSearch) {
  ClublogData data;
  std::string error;
  const std::string file = DataFile(options.clublogFile, dataSearch, kClublogFileName, streams);
  if (!ReadClublogFile(file, data, error)) {
    Complain(streams, error);
    return kLookupExitFailure;
  }
  ClublogTime defaultTime = CurrentTime();
  if (!options.date.empty()) ParseContactTime(options.date, defaultTime);
  std::string shownWhen;
  platform::AppendShownStreamText(shownWhen,
                                  options.date.empty() ? UtcTimeText(defaultTime) : options.date);
  const std::unique_ptr<DataSource> source = MakeClublogSource(std::move(data));
  LookupSession run(streams, options);
  run.UseData(*source, true, defaultTime, std::move(shownWhen));
  if (options.header) run.WriteHeader();
  return Answer(run, options);
}

int RunCty(const LookupOptions& options, CommandStreams& streams,
           const platform::DataSearch& dataSearch) {
  CtyData data;
  std::string found;
  std::string error;
  const std::vector<std::string> candidates{
      DataFile(options.ctyFile, dataSearch, kCtyFileName, streams)};
  if (!FindCtyFile(candidates, data, found, error)) {
    Complain(streams, error);
    return kLookupExitFailure;
  }
  const std::unique_ptr<DataSource> source = MakeCtySource(std::move(data), options.wae);
  LookupSession run(streams, options);
  run.UseData(*source, false, 0, {});
  if (options.header) run.WriteHeader();
  return Answer(run, options);
}

int RunLocator(const LookupOptions& options, CommandStreams& streams) {
  LookupSession run(streams, options);
  run.UseLocators();
  if (options.header) run.WriteHeader();
  return Answer(run, options);
}

// False, with the reason, for a file that is recognisably another kind of data; any other file
// is left to the loader, which reads it as the dialogue does. A file with no CR byte at all is
// read whole as its header line, which answers every entry with "not found": that is said on
// standard error, and the run goes on as the dialogue's would.
bool LooksLikePrefixData(const std::string& place, std::string& problem, CommandStreams& streams) {
  // The loader says why a file cannot be opened; a pipe is read once, by the loader, and even
  // opening it here would take its writer's bytes.
  if (!platform::IsRegularFile(place)) return true;
  platform::InputFile input;
  std::string error;
  if (!input.Open(place, error)) return true;
  std::vector<char> chunk(4096);
  std::ptrdiff_t count = input.Read(chunk.data(), chunk.size(), error);
  if (count <= 0) return true;
  std::string_view start(chunk.data(), static_cast<std::size_t>(count));
  // gzip's magic bytes, or XML's first '<' after any BOM and blanks.
  const std::size_t text = start.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (start.starts_with("\x1F\x8B") || (text != std::string_view::npos && start[text] == '<')) {
    problem = "Club Log's data, not prefix data: give --clublog";
    return false;
  }
  std::string_view firstLine = start.substr(0, start.find_first_of("\r\n"));
  while (!firstLine.empty() && firstLine.back() == ' ')
    firstLine.remove_suffix(1);
  if (firstLine.find('\t') == std::string_view::npos && !firstLine.empty() &&
      (firstLine.back() == ';' || firstLine.back() == ':')) {
    problem = "cty data, not prefix data: give --cty";
    return false;
  }
  while (start.find('\r') == std::string_view::npos) {
    count = input.Read(chunk.data(), chunk.size(), error);
    if (count <= 0) {
      Complain(streams, place,
               "no CR line end anywhere: the whole file is read as its header line");
      return true;
    }
    start = std::string_view(chunk.data(), static_cast<std::size_t>(count));
  }
  return true;
}

int RunPrefix(const LookupOptions& options, CommandStreams& streams,
              const platform::DataSearch& dataSearch) {
  const std::string place = DataFile(options.dataFile, dataSearch, kPrefixFileName, streams);
  // A device would only fill the loader's bound, or wait for ever: it is refused, as the cty
  // data refuses it. A pipe is read to its end.
  if (platform::IsDevice(place)) {
    Complain(streams, place, "a device, not a data file");
    return kLookupExitFailure;
  }
  std::string problem;
  if (!LooksLikePrefixData(place, problem, streams)) {
    Complain(streams, place, problem);
    return kLookupExitFailure;
  }
  // The name reaches the file as the system takes it: no ANSI code page stands between.
  const std::u16string file = platform::PathToWide(place);
  LookupSession run(streams, options);
  if (!run.Load(place, file)) return kLookupExitFailure;
  if (options.header) run.WriteHeader();
  return Answer(run, options);
}

// The options that exclude each other or go only with another; --data names the file of the
// mode chosen.
bool CheckLookupOptions(LookupOptions& options, std::string& problem) {
  if (options.cty && options.clublog) {
    problem = "--cty and --clublog name kinds of data: give one";
    return false;
  }
  std::string& modeFile = options.clublog ? options.clublogFile : options.ctyFile;
  if ((options.cty || options.clublog) && !options.dataFile.empty()) {
    if (!modeFile.empty()) {
      problem = "--data and --" + std::string(options.clublog ? "clublog" : "cty") +
                " both name a file: give one";
      return false;
    }
    modeFile = options.dataFile;
    options.dataFile.clear();
  }
  if (!options.date.empty() && !options.clublog) {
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
  if (options.formatted && options.fields) {
    problem = "--fields and --format choose the output: give one";
    return false;
  }
  if (options.header && (!options.formatted || options.format == AnswerFormat::kJson)) {
    problem = "--header goes with --format=tsv or --format=csv";
    return false;
  }
  if (options.locator && (options.cty || options.clublog)) {
    problem =
        "--locator and --" + std::string(options.cty ? "cty" : "clublog") + " name modes: give one";
    return false;
  }
  if (options.locator && (!options.dataFile.empty() || options.fields)) {
    problem = std::string(options.fields ? "--fields" : "--data") + " does not go with --locator";
    return false;
  }
  // The prefix mode is the dialogue's, which knows no place of the user's.
  if (!options.from.empty() && !options.locator && !options.cty && !options.clublog) {
    problem = "--from goes with --cty, --clublog or --locator";
    return false;
  }
  if (!options.from.empty() && !options.locator && !options.formatted) {
    problem = "--from goes with --format in the --cty and --clublog modes";
    return false;
  }
  return true;
}

// Whether the run shows paths from the user's place when one is known.
bool ShowsPaths(const LookupOptions& options) {
  return options.locator || ((options.cty || options.clublog) && options.formatted);
}

// The locator of the file kFromFileName in the configuration folder into options, when the
// file is there; false, with the reason, when it cannot be read or holds no locator.
bool ReadFromSetting(const std::string& configFolder, LookupOptions& options,
                     std::string& problem) {
  if (configFolder.empty()) return true;
  const std::string place = configFolder + "/" + std::string(kFromFileName);
  platform::InputFile file;
  std::string error;
  platform::OpenFailure failure = platform::OpenFailure::kOther;
  if (!file.Open(place, error, &failure)) {
    if (failure == platform::OpenFailure::kMissing) return true;
    problem = place + ": " + error;
    return false;
  }
  // A locator and its line end fit many times over; more is no locator anyway.
  char start[256];
  const std::ptrdiff_t count = file.Read(start, sizeof start, error);
  if (count < 0) {
    problem = place + ": " + error;
    return false;
  }
  std::string_view line(start, static_cast<std::size_t>(count));
  line = line.substr(0, line.find_first_of("\r\n"));
  const std::size_t first = line.find_first_not_of(" \t");
  line = first == std::string_view::npos ? std::string_view() : line.substr(first);
  line = line.substr(0, line.find_last_not_of(" \t") + 1);
  if (line.empty()) return true;
  if (!LocatorToPosition(line, options.fromPosition, error)) {
    problem = place + ": not a locator: " + error;
    return false;
  }
  options.from = line;
  return true;
}

}  // namespace

bool ParseLookupArguments(const std::vector<std::string>& arguments, LookupOptions& options,
                          std::string& problem) {
  command_line::ArgumentParser parser;
  parser.Flag("help", 'h', options.help).EndsParse();
  parser.Flag("version", 'V', options.version);
  parser.Flag("data-folder", 0, options.dataFolder);
  parser.Value("data", 0, options.dataFile);
  parser.OptionalValue("cty", 0, options.cty, options.ctyFile, NamesDataFile);
  parser.OptionalValue("clublog", 0, options.clublog, options.clublogFile, NamesDataFile);
  parser.Value("date", 0, options.date);
  parser.Flag("wae", 0, options.wae);
  parser.Flag("fields", 0, options.fields);
  parser.Value("format", 0, [&options](const std::string& format, std::string& why) {
    options.formatted = ParseAnswerFormat(format, options.format);
    if (!options.formatted) why = "--format is tsv, csv or json, not " + format;
    return options.formatted;
  });
  parser.Flag("header", 0, options.header);
  parser.Flag("locator", 0, options.locator);
  parser.Value("from", 0, [&options](const std::string& locator, std::string& why) {
    std::string error;
    if (!LocatorToPosition(locator, options.fromPosition, error)) {
      why = "--from: not a locator: " + locator + ": " + error;
      return false;
    }
    options.from = locator;
    return true;
  });
  const command_line::ParseResult result = parser.Parse(arguments, options.entries);
  if (!result.ok) {
    problem = result.problem;
    return false;
  }
  return options.help || CheckLookupOptions(options, problem);
}

int RunLookupCommand(const std::vector<std::string>& arguments, CommandStreams& streams,
                     const platform::DataSearch& dataSearch, const std::string& configFolder) {
  LookupOptions options;
  std::string problem;
  if (!ParseLookupArguments(arguments, options, problem)) {
    return command_line::UsageError(streams, kProgram, problem, kSynopsis);
  }
  if (options.help) {
    return command_line::WriteAnswer(streams, kProgram, Usage(dataSearch, configFolder));
  }
  if (options.version) {
    return command_line::WriteAnswer(streams, kProgram,
                                     command_line::VersionText(kProgram, dataSearch));
  }
  // The interactive program's launcher reads where the default Prefix.txt is, so that both
  // choose the same data by the same rule.
  if (options.dataFolder)
    return command_line::WriteAnswer(streams, kProgram, DataFolder(dataSearch) + "\n");
  // The command line's --from wins over the user's setting.
  if (options.from.empty() && ShowsPaths(options) &&
      !ReadFromSetting(configFolder, options, problem)) {
    Complain(streams, problem);
    return kLookupExitFailure;
  }
  if (options.locator) return RunLocator(options, streams);
  if (options.clublog) return RunClublog(options, streams, dataSearch);
  if (options.cty) return RunCty(options, streams, dataSearch);
  return RunPrefix(options, streams, dataSearch);
}

}  // namespace quorvane
