#include "adif_command/adif_command.h"

#include <chrono>
#include <utility>

#include "adif_command/adif_options.h"
#include "adif_command/adif_run.h"
#include "adif_command/data_qso_resolver.h"
#include "command_line/command_text.h"
#include "command_line/data_choice.h"
#include "command_line/data_opener.h"
#include "command_line/data_versions.h"
#include "cty/cty_file.h"

namespace quorvane {

namespace {

constexpr std::string_view kSynopsis =
    "Usage: quorvane-adif [--cty FILE | --clublog [FILE]] [--overwrite]\n"
    "                     [--fields LIST] [--from LOCATOR] [--report FILE]\n"
    "                     [-o OUT | --in-place] [--] [IN]\n"
    "       quorvane-adif -h | --help | -V | --version\n";

// The help text's lines go on under its options' descriptions.
constexpr std::string_view kIndent = "                 ";

std::string Usage(const platform::DataSearch& dataSearch) {
  return std::string(kSynopsis) +
         "Fills the entity fields (DXCC, COUNTRY, CQZ, ITUZ, CONT) of every contact of an\n"
         "ADIF log (.adi) read from IN or standard input, and changes nothing else in it;\n"
         "asked to, also DISTANCE (whole km on the WGS-84 ellipsoid, from MY_GRIDSQUARE\n"
         "to GRIDSQUARE) and BAND (from FREQ).\n"
         "\n"
         "  --cty FILE     the cty.csv data (default: " +
         command_line::DataSearchText(dataSearch, kCtyFileName, kIndent) +
         ")\n"
         "  --clublog [FILE]  Club Log's dated data (cty.xml or cty.xml.gz) instead:\n"
         "                 each contact at its QSO_DATE and TIME_ON (ITUZ is not filled:\n"
         "                 Club Log has none); the next word is FILE when it has a '.'\n"
         "                 and names no log (.adi, .adif, .adx); default: " +
         command_line::DataSearchText(dataSearch, kClublogFileName, kIndent) +
         "\n"
         "                 A file named that is older than the one found is said so.\n"
         "  --overwrite    replace the fields a record already has (default: keep them)\n"
         "  --fields LIST  fill only these, comma-separated, of DXCC, COUNTRY, CQZ, ITUZ,\n"
         "                 CONT, DISTANCE, BAND (default: DXCC,COUNTRY,CQZ,ITUZ,CONT)\n"
         "  --from LOCATOR  the station's locator, for DISTANCE in a record without\n"
         "                 MY_GRIDSQUARE\n"
         "  --report FILE  a TSV of every record not filled: record, CALL, QSO_DATE, why\n"
         "                 (with --clublog also the filled ones Club Log would not count\n"
         "                 as they are: a whitelisted entity, an entity that did not\n"
         "                 exist then), every contact dated after the data: its why\n"
         "                 notes it, and every DISTANCE or BAND not given, and why\n"
         "  -o OUT, --output=OUT  write the log to OUT (default: standard output)\n"
         "  --in-place     write the log back to IN\n"
         "  -V, --version  show the program's version and that of the data it finds\n"
         "  -h, --help     show this help and end\n"
         "Options take their value as the next word or after '=' (--cty=FILE, -oOUT).\n";
}

}  // namespace

int RunAdifCommand(const std::vector<std::string>& arguments, CommandStreams& streams,
                   const platform::DataSearch& dataSearch) {
  AdifOptions options;
  std::string problem;
  if (!ParseAdifArguments(arguments, options, problem)) {
    return command_line::UsageError(streams, kAdifProgram, problem, kSynopsis);
  }
  if (options.help) return command_line::WriteAnswer(streams, kAdifProgram, Usage(dataSearch));
  if (options.version) {
    return command_line::WriteAnswer(streams, kAdifProgram,
                                     command_line::VersionText(kAdifProgram, dataSearch));
  }
  command_line::DataOpener opener(kAdifProgram, dataSearch, streams);
  const std::string dataPath = options.clublog
                                   ? opener.Choose(options.clublogFile, kClublogFileName)
                                   : opener.Choose(options.ctyFile, kCtyFileName);
  if (!CheckDestinations(options, dataPath, problem)) {
    streams.WriteError(command_line::Message(kAdifProgram, problem));
    return command_line::kExitUsage;
  }

  const auto kind =
      options.clublog ? command_line::WholeCallData::kClublog : command_line::WholeCallData::kCty;
  std::string error;
  if (!opener.Open(dataPath, kind, false, error)) {
    streams.WriteError(command_line::Message(kAdifProgram, error));
    return command_line::kExitFailure;
  }
  const DataSource& data = opener.Source();
  if (data.Kind() == DataKind::kCtyDat) {
    streams.WriteError(command_line::Message(
        kAdifProgram,
        dataPath + ": cty.dat has no ADIF entity numbers; quorvane-adif needs cty.csv"));
    return command_line::kExitFailure;
  }
  std::string dataDate;
  if (std::chrono::sys_days day; VersionDay(data.Version(), day)) dataDate = DayText(day);
  DataQsoResolver resolver(data);
  return AnnotateLog(streams, options, resolver, std::move(dataDate));
}

}  // namespace quorvane
