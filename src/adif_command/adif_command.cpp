#include "adif_command/adif_command.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "adif_command/data_qso_resolver.h"
#include "api/data_source.h"
#include "command_line/argument_parser.h"
#include "command_line/data_choice.h"
#include "command_line/data_versions.h"
#include "cty/cty_file.h"
#include "geo/locator.h"
#include "platform/input_file.h"
#include "platform/replacing_file.h"
#include "platform/stream_text.h"

namespace quorvane {

namespace {

constexpr std::string_view kProgram = "quorvane-adif";
constexpr std::size_t kFlushSize = 1024 * 1024;

constexpr std::string_view kSynopsis =
    "Usage: quorvane-adif [--cty FILE | --clublog [FILE]] [--overwrite]\n"
    "                     [--fields LIST] [--from LOCATOR] [--report FILE]\n"
    "                     [-o OUT | --in-place] [--] [IN]\n"
    "       quorvane-adif -h | --help | -V | --version\n";

// The places searched for a data file, for the help text.
std::string Searched(const platform::DataSearch& dataSearch, std::string_view name) {
  const std::vector<std::string> places = dataSearch.Candidates(name);
  std::string text = places.front();
  if (places.size() == 2) text += ",\n                 else " + places[1];
  if (places.size() > 2) {
    text += ",\n                 else the newer of " + places[1] + "\n                 and " +
            places[2];
  }
  return text;
}

std::string Usage(const platform::DataSearch& dataSearch) {
  return std::string(kSynopsis) +
         "Fills the entity fields (DXCC, COUNTRY, CQZ, ITUZ, CONT) of every contact of an\n"
         "ADIF log (.adi) read from IN or standard input, and changes nothing else in it;\n"
         "asked to, also DISTANCE (whole km on the WGS-84 ellipsoid, from MY_GRIDSQUARE\n"
         "to GRIDSQUARE) and BAND (from FREQ).\n"
         "\n"
         "  --cty FILE     the cty.csv data (default: " +
         Searched(dataSearch, kCtyFileName) +
         ")\n"
         "  --clublog [FILE]  Club Log's dated data (cty.xml or cty.xml.gz) instead:\n"
         "                 each contact at its QSO_DATE and TIME_ON (ITUZ is not filled:\n"
         "                 Club Log has none); the next word is FILE unless it names a\n"
         "                 log (.adi, .adif); default: " +
         Searched(dataSearch, kClublogFileName) +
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

// Record fields as one TSV cell, every control as the glyph the screen shows for it: a tab or a
// line end would break the table, an escape would act on the terminal that shows it.
void AppendCell(std::string& out, std::string_view text) {
  platform::AppendShownStreamText(out, text);
}

// A message line: outside text in it (a file name, an option, a tag's name from a log) shows
// every control as the screen's glyph, so that a message never acts on the terminal.
std::string Message(std::string_view text) {
  return command_line::Message(kProgram, text);
}

class FileSource final : public ByteSource {
 public:
  bool Open(const std::string& path, std::string& error) { return file_.Open(path, error); }
  void Close() { file_.Close(); }
  std::ptrdiff_t Read(char* buffer, std::size_t size, std::string& error) override {
    return file_.Read(buffer, size, error);
  }

 private:
  platform::InputFile file_;
};

class FileSink final : public ByteSink {
 public:
  bool Create(const std::string& path, std::string& error) { return file_.Create(path, error); }
  bool Write(std::string_view bytes, std::string& error) override {
    return file_.Write(bytes, error);
  }
  bool Commit(std::string& error) { return file_.Commit(error); }

 private:
  platform::ReplacingFile file_;
};

class StandardInput final : public ByteSource {
 public:
  explicit StandardInput(CommandStreams& streams) : streams_(streams) {}
  std::ptrdiff_t Read(char* buffer, std::size_t size, std::string& error) override {
    return streams_.ReadInput(buffer, size, error);
  }

 private:
  CommandStreams& streams_;
};

class StandardOutput final : public ByteSink {
 public:
  explicit StandardOutput(CommandStreams& streams) : streams_(streams) {}
  bool Write(std::string_view bytes, std::string& error) override {
    return streams_.WriteOutput(bytes, error);
  }

 private:
  CommandStreams& streams_;
};

struct Counts {
  std::uint64_t records = 0;
  std::uint64_t filled = 0;
  std::uint64_t kept = 0;
  std::uint64_t unresolved = 0;
  std::uint64_t invalid = 0;
  std::uint64_t mobile = 0;
  std::uint64_t whitelistBlocked = 0;
  std::uint64_t outsideEntityDates = 0;
  std::uint64_t conflicts = 0;
  std::uint64_t afterData = 0;
  // DISTANCE and BAND, when asked for: filled, kept, neither.
  std::uint64_t geo[2][3] = {};
};

std::string_view WhyNotFilled(RecordOutcome outcome) {
  switch (outcome) {
    case RecordOutcome::kKept:
      return "already filled";
    case RecordOutcome::kNothingToFill:
      return "nothing to fill";
    case RecordOutcome::kConflict:
      return "conflict: the log's DXCC or COUNTRY names another entity";
    case RecordOutcome::kUnresolved:
      return "unresolved";
    case RecordOutcome::kInvalidOperation:
      return "invalid operation";
    case RecordOutcome::kNoCall:
      return "no CALL";
    case RecordOutcome::kFilled:
    case RecordOutcome::kNotAsked:
      break;
  }
  return {};
}

// Why DISTANCE or BAND was not given; empty when it was, or was there already.
std::string_view WhyNotGiven(GeoOutcome outcome) {
  switch (outcome) {
    case GeoOutcome::kNoGrid:
      return "no GRIDSQUARE";
    case GeoOutcome::kBadGrid:
      return "GRIDSQUARE is no locator";
    case GeoOutcome::kNoMyGrid:
      return "no MY_GRIDSQUARE and no --from";
    case GeoOutcome::kBadMyGrid:
      return "MY_GRIDSQUARE is no locator";
    case GeoOutcome::kNoFrequency:
      return "no FREQ";
    case GeoOutcome::kBadFrequency:
      return "FREQ is no number";
    case GeoOutcome::kNoBand:
      return "FREQ is in no ADIF band";
    case GeoOutcome::kNotAsked:
    case GeoOutcome::kFilled:
    case GeoOutcome::kKept:
      break;
  }
  return {};
}

constexpr std::string_view kAfterData = "dated after the data";

// The notes on a filled record for the report's why; empty for none.
std::string NotesOf(const RecordResult& result, bool afterData) {
  std::string notes;
  if (result.whitelistBlocked) notes = "filled; whitelisted entity, call not listed for it";
  if (result.outsideEntityDates) {
    notes += notes.empty() ? "filled; " : "; ";
    notes += "entity did not exist then";
  }
  if (afterData) {
    notes += notes.empty() ? "filled; " : "; ";
    notes += kAfterData;
  }
  return notes;
}

// The summary's counts of notes, only when there are any.
std::string NoteCounts(const Counts& counts, std::string_view dataDate) {
  std::string text;
  if (counts.whitelistBlocked > 0)
    text += ", " + std::to_string(counts.whitelistBlocked) + " whitelist-blocked";
  if (counts.outsideEntityDates > 0)
    text += ", " + std::to_string(counts.outsideEntityDates) + " outside entity dates";
  if (counts.conflicts > 0) text += ", " + std::to_string(counts.conflicts) + " conflicts";
  if (counts.afterData > 0) {
    text += ", " + std::to_string(counts.afterData) + " " + std::string(kAfterData) + " (" +
            std::string(dataDate) + ")";
  }
  return text;
}

class Run {
 public:
  Run(CommandStreams& streams, const AdifOptions& options) : streams_(streams), options_(options) {}

  // The day of the data the contacts are judged with (yyyymmdd): a contact dated after it may
  // belong to an entity or prefix the data does not know yet.
  void JudgeWith(std::string dataDate) { dataDate_ = std::move(dataDate); }

  int Annotate(QsoResolver& resolver) {
    if (!OpenInput() || !OpenOutputs()) return kAdifExitFailure;
    AdifReader reader(*input_);
    AdifAnnotator annotator(resolver, options_.annotate);
    buffer_.reserve(kFlushSize + 64 * 1024);
    if (!AnnotateRecords(reader, annotator) || !Finish()) return kAdifExitFailure;
    streams_.WriteError(std::string(kProgram) + ": " + Summary() + "\n");
    return kAdifExitOk;
  }

  int Fail(const std::string& message) {
    streams_.WriteError(Message(message));
    return kAdifExitFailure;
  }

 private:
  // Each step that fails has told why (Fail) and gives false.
  bool OpenInput() {
    const std::string& inputName = options_.inputFile;
    if (!inputName.empty() && !inputFile_.Open(inputName, error_)) {
      Fail(inputName + ": cannot open: " + error_);
      return false;
    }
    input_ = inputName.empty() ? static_cast<ByteSource*>(&standardInput_) : &inputFile_;
    describedInput_ = inputName.empty() ? "standard input" : inputName;
    return true;
  }

  bool OpenOutputs() {
    outputName_ = options_.inPlace ? options_.inputFile : options_.outputFile;
    if (!outputName_.empty() && !outputFile_.Create(outputName_, error_)) {
      Fail(outputName_ + ": " + error_);
      return false;
    }
    output_ = outputName_.empty() ? static_cast<ByteSink*>(&standardOutput_) : &outputFile_;
    describedOutput_ = outputName_.empty() ? "standard output" : outputName_;
    if (!options_.reportFile.empty()) {
      if (!reportFile_.Create(options_.reportFile, error_)) {
        Fail(options_.reportFile + ": " + error_);
        return false;
      }
      report_ = "record\tcall\tqso_date\twhy\n";
    }
    return true;
  }

  bool AnnotateRecords(AdifReader& reader, AdifAnnotator& annotator) {
    std::string_view header;
    if (reader.ReadHeader(header) == AdifReader::Step::kError) return FailToRead(reader.Error());
    buffer_.append(header);
    start_ = std::chrono::steady_clock::now();
    AdifRecord record;
    for (;;) {
      const AdifReader::Step step = reader.Next(record);
      if (step == AdifReader::Step::kError) return FailToRead(reader.Error());
      if (step == AdifReader::Step::kEnd) {
        buffer_.append(reader.Trailer());
        break;
      }
      Count(annotator.Annotate(record, buffer_));
      if (buffer_.size() >= kFlushSize || report_.size() >= kFlushSize) {
        if (!Flush(false)) {
          EndProgress();
          Fail("cannot write " + failedWrite_ + ": " + error_);
          return false;
        }
        ShowProgress();
      }
    }
    EndProgress();
    return true;
  }

  bool FailToRead(const std::string& message) {
    EndProgress();
    // What was done before a bad record still goes out on standard output; nothing after.
    if (outputName_.empty()) Flush(true);
    Fail(describedInput_ + ": " + message);
    return false;
  }

  // Sends the log and the report on once enough has gathered, or all of them; a failure names
  // the one that failed in failedWrite_.
  bool Flush(bool all) {
    if (!buffer_.empty() && (all || buffer_.size() >= kFlushSize)) {
      failedWrite_ = describedOutput_;
      if (!output_->Write(buffer_, error_)) return false;
      buffer_.clear();
    }
    if (!report_.empty() && (all || report_.size() >= kFlushSize)) {
      failedWrite_ = options_.reportFile;
      if (!reportFile_.Write(report_, error_)) return false;
      report_.clear();
    }
    return true;
  }

  bool Finish() {
    if (!Flush(true)) {
      Fail("cannot write " + failedWrite_ + ": " + error_);
      return false;
    }
    // The log read is closed before its replacement takes its place (--in-place).
    inputFile_.Close();
    if (!outputName_.empty() && !outputFile_.Commit(error_)) {
      Fail(outputName_ + ": cannot write: " + error_);
      return false;
    }
    if (!options_.reportFile.empty() && !reportFile_.Commit(error_)) {
      Fail(options_.reportFile + ": cannot write: " + error_);
      return false;
    }
    return true;
  }

  // Whether the contact is dated after the data: its QSO_DATE, eight digits, comes later.
  bool AfterData(const RecordResult& result) const {
    if (dataDate_.empty() || result.qsoDate.size() != 8) return false;
    for (const char c : result.qsoDate) {
      if (c < '0' || c > '9') return false;
    }
    return result.qsoDate > dataDate_;
  }

  void Count(const RecordResult& result) {
    ++counts_.records;
    const bool afterData = AfterData(result);
    counts_.afterData += afterData;
    if (result.mobile) ++counts_.mobile;
    counts_.whitelistBlocked += result.whitelistBlocked;
    counts_.outsideEntityDates += result.outsideEntityDates;
    const std::string geoNotes = CountGeo(result);
    switch (result.outcome) {
      case RecordOutcome::kNotAsked:
        if (!geoNotes.empty()) ReportRow(result, geoNotes);
        return;
      case RecordOutcome::kFilled:
        ++counts_.filled;
        ReportNotes(result, afterData, geoNotes);
        return;
      case RecordOutcome::kKept:
      case RecordOutcome::kNothingToFill:  // left as it was, like a kept record
        ++counts_.kept;
        break;
      case RecordOutcome::kConflict:
        ++counts_.conflicts;
        break;
      case RecordOutcome::kUnresolved:
      case RecordOutcome::kNoCall:
        ++counts_.unresolved;
        break;
      case RecordOutcome::kInvalidOperation:
        ++counts_.invalid;
        break;
    }
    std::string why(WhyNotFilled(result.outcome));
    if (afterData) why += "; " + std::string(kAfterData);
    if (!geoNotes.empty()) why += "; " + geoNotes;
    ReportRow(result, why);
  }

  // Counts DISTANCE and BAND; gives why either was not given ("DISTANCE: no GRIDSQUARE"), for
  // the report.
  std::string CountGeo(const RecordResult& result) {
    std::string notes;
    const GeoOutcome outcomes[2] = {result.distance, result.band};
    for (int i = 0; i < 2; ++i) {
      if (outcomes[i] == GeoOutcome::kNotAsked) continue;
      const std::string_view why = WhyNotGiven(outcomes[i]);
      ++counts_.geo[i][outcomes[i] == GeoOutcome::kFilled ? 0 : why.empty() ? 1 : 2];
      if (why.empty()) continue;
      if (!notes.empty()) notes += "; ";
      notes += i == 0 ? "DISTANCE: " : "BAND: ";
      notes += why;
    }
    return notes;
  }

  void ReportNotes(const RecordResult& result, bool afterData, const std::string& geoNotes) {
    if (options_.reportFile.empty()) return;
    std::string notes = NotesOf(result, afterData);
    if (!geoNotes.empty()) notes += (notes.empty() ? "filled; " : "; ") + geoNotes;
    if (!notes.empty()) ReportRow(result, notes);
  }

  // One line of the report: the record's number, its CALL and QSO_DATE, and why.
  void ReportRow(const RecordResult& result, std::string_view why) {
    if (options_.reportFile.empty()) return;
    report_.append(std::to_string(counts_.records));
    report_.push_back('\t');
    AppendCell(report_, result.call);
    report_.push_back('\t');
    AppendCell(report_, result.qsoDate);
    report_.push_back('\t');
    report_.append(why);
    report_.push_back('\n');
  }

  std::string Summary() const {
    std::string text = std::to_string(counts_.records) + " records";
    if ((options_.annotate.targets & kEntityTargets) != 0) {
      text += ": " + std::to_string(counts_.filled) + " filled, " + std::to_string(counts_.kept) +
              " kept, " + std::to_string(counts_.unresolved) + " unresolved, " +
              std::to_string(counts_.invalid) + " invalid, " + std::to_string(counts_.mobile) +
              " mobile" + NoteCounts(counts_, dataDate_);
    }
    const unsigned geoTargets[2] = {kTargetDistance, kTargetBand};
    for (int i = 0; i < 2; ++i) {
      if ((options_.annotate.targets & geoTargets[i]) == 0) continue;
      text += std::string(i == 0 ? "; DISTANCE: " : "; BAND: ") +
              std::to_string(counts_.geo[i][0]) + " filled, " + std::to_string(counts_.geo[i][1]) +
              " kept, " + std::to_string(counts_.geo[i][2]) + " not given";
    }
    return text;
  }

  // A line that rewrites itself on a terminal, once a run has taken more than a second.
  void ShowProgress() {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - start_).count();
    if (seconds < 1.0 || now - lastProgress_ < std::chrono::milliseconds(250)) return;
    if (!progressChecked_) {
      progressChecked_ = true;
      progressShown_ = streams_.ErrorIsTerminal();
    }
    if (!progressShown_) return;
    lastProgress_ = now;
    streams_.WriteError(
        "\r" + std::string(kProgram) + ": " + std::to_string(counts_.records) + " records, " +
        std::to_string(static_cast<std::uint64_t>(static_cast<double>(counts_.records) / seconds)) +
        " records/s\x1b[K");
  }

  void EndProgress() {
    if (progressShown_ && lastProgress_ != std::chrono::steady_clock::time_point()) {
      streams_.WriteError("\r\x1b[K");
    }
  }

  CommandStreams& streams_;
  const AdifOptions& options_;
  FileSource inputFile_;
  StandardInput standardInput_{streams_};
  ByteSource* input_ = nullptr;
  std::string describedInput_;
  FileSink outputFile_;
  StandardOutput standardOutput_{streams_};
  ByteSink* output_ = nullptr;
  std::string outputName_;
  std::string describedOutput_;
  std::string failedWrite_;  // the log's destination or the report, whichever failed
  FileSink reportFile_;
  std::string buffer_;  // the annotated log not yet sent
  std::string error_;
  Counts counts_;
  std::string dataDate_;  // yyyymmdd; empty when the data tells none
  std::string report_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastProgress_;
  bool progressChecked_ = false;
  bool progressShown_ = false;
};

// Whether the word after a bare --clublog is its file rather than the input log.
bool NamesDataFile(const std::string& word) {
  std::string lower;
  for (const char c : word)
    lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  return !lower.ends_with(".adi") && !lower.ends_with(".adif");
}

// The file of the data read: the one the user named, said to be older when it is than the copy
// that would be read without it; else that copy.
std::string DataFile(const std::string& named, const platform::DataSearch& dataSearch,
                     std::string_view name, CommandStreams& streams) {
  if (named.empty()) return ChooseDataFile(dataSearch, name);
  const std::string older = OlderThanFound(dataSearch, name, named);
  if (!older.empty()) streams.WriteError(command_line::Message(kProgram, named, older));
  return named;
}

// The input log from the arguments that are no options, and the options that exclude each
// other.
bool CheckAdifOptions(const std::vector<std::string>& inputs, AdifOptions& options,
                      std::string& problem) {
  if (inputs.size() > 1) {
    problem = "one input log at most, not " + std::to_string(inputs.size());
    return false;
  }
  if (!inputs.empty() && inputs[0] != "-") options.inputFile = inputs[0];
  if (!options.ctyFile.empty() && options.clublog) {
    problem = "--cty and --clublog name two kinds of data: give one";
    return false;
  }
  if (options.inPlace && !options.outputFile.empty()) {
    problem = "-o and --in-place name two destinations: give one";
    return false;
  }
  if (options.inPlace && options.inputFile.empty()) {
    problem = "--in-place needs an input file";
    return false;
  }
  if (options.annotate.from && (options.annotate.targets & kTargetDistance) == 0) {
    problem = "--from is the station's place for DISTANCE, which --fields does not name";
    return false;
  }
  return true;
}

// What the run would write over: a destination (the log's, the report) that is one of the files
// it reads or the other destination, under any name or link, would lose that file's contents.
// Devices (/dev/null) replace nothing.
bool CheckDestinations(const AdifOptions& options, const std::string& dataFile,
                       std::string& problem) {
  const struct Named {
    const char* what;
    const std::string& path;
  } log{"the input log", options.inputFile}, data{"the data", dataFile},
      destination{options.inPlace ? "--in-place" : "-o",
                  options.inPlace ? options.inputFile : options.outputFile},
      report{"--report", options.reportFile};
  const auto clash = [&](const Named& write, const Named& other) {
    if (write.path.empty() || other.path.empty() || platform::IsDevice(write.path)) return false;
    // Two destinations not there yet are one when their names lead to one place.
    std::error_code ignored;
    if (!platform::SameFile(write.path, other.path) &&
        std::filesystem::absolute(write.path, ignored).lexically_normal() !=
            std::filesystem::absolute(other.path, ignored).lexically_normal()) {
      return false;
    }
    problem = std::string(write.what) + " " + write.path + " is " + other.what + " " + other.path +
              "; nothing written";
    return true;
  };
  // --in-place writes the input log over itself by design, through a file of its own.
  return !((!options.inPlace && clash(destination, log)) || clash(destination, data) ||
           clash(report, log) || clash(report, data) || clash(report, destination));
}

}  // namespace

bool ParseAdifArguments(const std::vector<std::string>& arguments, AdifOptions& options,
                        std::string& problem) {
  command_line::ArgumentParser parser;
  parser.Flag("help", 'h', options.help).EndsParse();
  parser.Flag("version", 'V', options.version);
  parser.Value("cty", 0, options.ctyFile);
  parser.OptionalValue("clublog", 0, options.clublog, options.clublogFile, NamesDataFile);
  parser.Flag("overwrite", 0, options.annotate.overwrite);
  parser.Value("fields", 0, [&options](const std::string& list, std::string& why) {
    return ParseAdifTargets(list, options.annotate.targets, why);
  });
  parser.Value("from", 0, [&options](const std::string& locator, std::string& why) {
    GeoPosition position;
    if (!LocatorToPosition(locator, position, why)) {
      why = "--from: " + why;
      return false;
    }
    options.annotate.from = position;
    return true;
  });
  parser.Value("report", 0, options.reportFile);
  parser.Value("output", 'o', options.outputFile);
  parser.Flag("in-place", 0, options.inPlace);
  std::vector<std::string> inputs;
  const command_line::ParseResult result = parser.Parse(arguments, inputs);
  if (!result.ok) {
    problem = result.problem;
    return false;
  }
  return options.help || options.version || CheckAdifOptions(inputs, options, problem);
}

int RunAdifCommand(const std::vector<std::string>& arguments, CommandStreams& streams,
                   const platform::DataSearch& dataSearch) {
  AdifOptions options;
  std::string problem;
  if (!ParseAdifArguments(arguments, options, problem)) {
    return command_line::UsageError(streams, kProgram, problem, kSynopsis);
  }
  if (options.help) return command_line::WriteAnswer(streams, kProgram, Usage(dataSearch));
  if (options.version) {
    return command_line::WriteAnswer(streams, kProgram,
                                     command_line::VersionText(kProgram, dataSearch));
  }
  Run run(streams, options);

  const std::string dataPath =
      options.clublog ? DataFile(options.clublogFile, dataSearch, kClublogFileName, streams)
                      : DataFile(options.ctyFile, dataSearch, kCtyFileName, streams);
  if (!CheckDestinations(options, dataPath, problem)) {
    streams.WriteError(Message(problem));
    return kAdifExitUsage;
  }

  std::unique_ptr<DataSource> data;
  if (options.clublog) {
    ClublogData clublog;
    std::string error;
    if (!ReadClublogFile(dataPath, clublog, error)) return run.Fail(error);
    data = MakeClublogSource(std::move(clublog));
  } else {
    const std::vector<std::string> candidates{dataPath};
    CtyData cty;
    std::string dataFile;
    std::string error;
    if (!FindCtyFile(candidates, cty, dataFile, error)) return run.Fail(error);
    if (cty.format != CtyFormat::kCsv) {
      return run.Fail(dataFile +
                      ": cty.dat has no ADIF entity numbers; quorvane-adif needs cty.csv");
    }
    data = MakeCtySource(std::move(cty));
  }
  if (std::chrono::sys_days day; VersionDay(data->Version(), day)) run.JudgeWith(DayText(day));
  DataQsoResolver resolver(*data);
  return run.Annotate(resolver);
}

}  // namespace quorvane
