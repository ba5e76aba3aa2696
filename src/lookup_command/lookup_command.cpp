#include "lookup_command/lookup_command.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "command_line/command_text.h"
#include "command_line/data_choice.h"
#include "command_line/data_opener.h"
#include "cty/cty_file.h"
#include "fileio/error_table.h"
#include "lookup/prefix_file.h"
#include "lookup/prefix_loader.h"
#include "lookup_command/entry_answerers.h"
#include "lookup_command/lookup_options.h"
#include "lookup_command/lookup_session.h"
#include "platform/input_file.h"
#include "platform/stream_text.h"

namespace quorvane {

namespace {

using command_line::kExitFailure;

constexpr std::string_view kSynopsis =
    "Usage: quorvane-lookup [--data FILE] [OUTPUT] [--] [ENTRY ...]\n"
    "       quorvane-lookup --cty [--data FILE] [--wae] [OUTPUT] [--] [ENTRY ...]\n"
    "       quorvane-lookup --clublog [--data FILE] [--date WHEN] [OUTPUT] [--]\n"
    "                       [ENTRY ...]\n"
    "       quorvane-lookup --locator [--from LOCATOR] [FORMAT] [--] [LOCATOR ...]\n"
    "       quorvane-lookup -h | --help | -V | --version | --data-folder\n"
    "OUTPUT: --fields | FORMAT, and with --cty or --clublog: FORMAT --from LOCATOR\n"
    "FORMAT: --format=tsv|csv|json [--header]\n";

// The help text's lines go on under its options' descriptions.
constexpr std::string_view kIndent = "               ";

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
         command_line::DataSearchText(dataSearch, kPrefixFileName, kIndent) +
         ";\n"
         "               with --cty, " +
         command_line::DataSearchText(dataSearch, kCtyFileName, kIndent) +
         ";\n"
         "               with --clublog, " +
         command_line::DataSearchText(dataSearch, kClublogFileName, kIndent) +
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
         "               in its name and does not end in .adi, .adif or .adx\n"
         "  -V, --version  show the program's version and that of the data it finds\n"
         "  --data-folder  show the folder whose Prefix.txt is read by default, and end\n"
         "  -h, --help   show this help and end\n";
}

// Every message of the command is one line that starts with its name, and the file's when
// there is one. Messages quote outside bytes (file names, arguments, a data file's text) as the
// answers show them.
void Complain(CommandStreams& streams, std::string_view message) {
  streams.WriteError(command_line::Message(kLookupProgram, message));
}

void Complain(CommandStreams& streams, std::string_view file, std::string_view message) {
  streams.WriteError(command_line::Message(kLookupProgram, file, message));
}

std::string DataFolder(const platform::DataSearch& dataSearch) {
  const std::string place = ChooseDataFile(dataSearch, kPrefixFileName);
  return place.size() > kPrefixFileName.size()
             ? place.substr(0, place.size() - kPrefixFileName.size() - 1)
             : std::string(".");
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

int Answer(EntryAnswerer& answerer, bool dated, const LookupOptions& options,
           CommandStreams& streams) {
  LookupSession session(streams, answerer, dated);
  if (options.header) session.WriteHeader();
  return session.Run(options.entries);
}

std::optional<GeoPosition> From(const LookupOptions& options) {
  if (options.from.empty()) return std::nullopt;
  return options.fromPosition;
}

// Whole calls, from the cty data or, at each contact's time, from Club Log's.
int RunWholeCalls(const LookupOptions& options, CommandStreams& streams,
                  const platform::DataSearch& dataSearch) {
  command_line::DataOpener opener(kLookupProgram, dataSearch, streams);
  const std::string file = options.clublog ? opener.Choose(options.clublogFile, kClublogFileName)
                                           : opener.Choose(options.ctyFile, kCtyFileName);
  std::string error;
  const auto kind =
      options.clublog ? command_line::WholeCallData::kClublog : command_line::WholeCallData::kCty;
  if (!opener.Open(file, kind, options.wae, error)) {
    Complain(streams, error);
    return kExitFailure;
  }
  const DataSource& data = opener.Source();
  EntryTimes times;
  if (data.Dated()) {
    ClublogTime defaultTime = CurrentTime();
    if (!options.date.empty()) ParseContactTime(options.date, defaultTime);
    std::string shownWhen;
    platform::AppendShownStreamText(shownWhen,
                                    options.date.empty() ? UtcTimeText(defaultTime) : options.date);
    times = EntryTimes(defaultTime, std::move(shownWhen));
  }
  if (options.formatted) {
    RowAnswerer rows(options.format, data, data.Dated(), times, From(options));
    return Answer(rows, data.Dated(), options, streams);
  }
  WholeCallAnswerer calls(data, data.Dated(), times, options.fields);
  return Answer(calls, data.Dated(), options, streams);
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
  command_line::DataOpener opener(kLookupProgram, dataSearch, streams);
  const std::string place = opener.Choose(options.dataFile, kPrefixFileName);
  // A device would only fill the loader's bound, or wait for ever: it is refused, as the cty
  // data refuses it. A pipe is read to its end.
  if (platform::IsDevice(place)) {
    Complain(streams, place, "a device, not a data file");
    return kExitFailure;
  }
  std::string problem;
  if (!LooksLikePrefixData(place, problem, streams)) {
    Complain(streams, place, problem);
    return kExitFailure;
  }
  // The name reaches the file as the system takes it: no ANSI code page stands between. When
  // it cannot be loaded, its error number and text, as the dialogue would show them, go to
  // standard error.
  const auto table = std::make_unique<PrefixTable>();
  if (const ErrorNumber failure = ReadPrefixTable(*table, platform::PathToWide(place));
      failure != 0) {
    Complain(streams, place, std::to_string(failure) + " " + ErrorText(failure));
    return kExitFailure;
  }
  table->BuildIndex();
  if (options.formatted) {
    RowAnswerer rows(options.format, *table);
    return Answer(rows, false, options, streams);
  }
  PrefixAnswerer prefixes(*table, options.fields);
  return Answer(prefixes, false, options, streams);
}

}  // namespace

int RunLookupCommand(const std::vector<std::string>& arguments, CommandStreams& streams,
                     const platform::DataSearch& dataSearch, const std::string& configFolder) {
  LookupOptions options;
  std::string problem;
  if (!ParseLookupArguments(arguments, options, problem)) {
    return command_line::UsageError(streams, kLookupProgram, problem, kSynopsis);
  }
  if (options.help) {
    return command_line::WriteAnswer(streams, kLookupProgram, Usage(dataSearch, configFolder));
  }
  if (options.version) {
    return command_line::WriteAnswer(streams, kLookupProgram,
                                     command_line::VersionText(kLookupProgram, dataSearch));
  }
  // The interactive program's launcher reads where the default Prefix.txt is, so that both
  // choose the same data by the same rule.
  if (options.dataFolder)
    return command_line::WriteAnswer(streams, kLookupProgram, DataFolder(dataSearch) + "\n");
  // The command line's --from wins over the user's setting.
  if (options.from.empty() && ShowsPaths(options) &&
      !ReadFromSetting(configFolder, options, problem)) {
    Complain(streams, problem);
    return kExitFailure;
  }
  if (options.locator) {
    LocatorAnswerer locators(options.formatted, options.format, From(options));
    return Answer(locators, false, options, streams);
  }
  if (options.cty || options.clublog) return RunWholeCalls(options, streams, dataSearch);
  return RunPrefix(options, streams, dataSearch);
}

}  // namespace quorvane
