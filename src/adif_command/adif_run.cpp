#include "adif_command/adif_run.h"

#include <chrono>
#include <optional>

#include "adif/adif_reader.h"
#include "adif_command/adif_tally.h"
#include "command_line/buffered_output.h"
#include "command_line/command_text.h"
#include "platform/input_file.h"
#include "platform/replacing_file.h"

namespace quorvane {

namespace {

using command_line::kExitFailure;
using command_line::kExitOk;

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

class AdifRun {
 public:
  AdifRun(CommandStreams& streams, const AdifOptions& options)
      : streams_(streams), options_(options), tally_(options.annotate.targets) {}

  // The day of the data the contacts are judged with (yyyymmdd).
  void JudgeWith(std::string dataDate) { tally_.JudgeWith(std::move(dataDate)); }

  int Annotate(QsoResolver& resolver) {
    if (!OpenInput() || !OpenOutputs()) return kExitFailure;
    AdifReader reader(*input_);
    AdifAnnotator annotator(resolver, options_.annotate);
    if (!AnnotateRecords(reader, annotator) || !Finish()) return kExitFailure;
    streams_.WriteError(std::string(kAdifProgram) + ": " + tally_.Summary() + "\n");
    return kExitOk;
  }

  int Fail(const std::string& message) {
    streams_.WriteError(command_line::Message(kAdifProgram, message));
    return kExitFailure;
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
    log_.emplace(outputName_.empty() ? static_cast<ByteSink&>(standardOutput_) : outputFile_);
    describedOutput_ = outputName_.empty() ? "standard output" : outputName_;
    if (!options_.reportFile.empty()) {
      if (!reportFile_.Create(options_.reportFile, error_)) {
        Fail(options_.reportFile + ": " + error_);
        return false;
      }
      report_.emplace(reportFile_);
      report_->Text().append("record\tcall\tqso_date\twhy\n");
    }
    return true;
  }

  bool AnnotateRecords(AdifReader& reader, AdifAnnotator& annotator) {
    std::string_view header;
    if (reader.ReadHeader(header) == AdifReader::Step::kError) return FailToRead(reader.Error());
    log_->Text().append(header);
    start_ = std::chrono::steady_clock::now();
    AdifRecord record;
    for (;;) {
      const AdifReader::Step step = reader.Next(record);
      if (step == AdifReader::Step::kError) return FailToRead(reader.Error());
      if (step == AdifReader::Step::kEnd) {
        log_->Text().append(reader.Trailer());
        break;
      }
      tally_.Count(annotator.Annotate(record, log_->Text()), report_ ? &report_->Text() : nullptr);
      if (log_->Full() || (report_ && report_->Full())) {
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
    if (all || log_->Full()) {
      failedWrite_ = describedOutput_;
      if (!log_->Send(error_)) return false;
    }
    if (report_ && (all || report_->Full())) {
      failedWrite_ = options_.reportFile;
      if (!report_->Send(error_)) return false;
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
    streams_.WriteError("\r" + std::string(kAdifProgram) + ": " + std::to_string(tally_.Records()) +
                        " records, " +
                        std::to_string(static_cast<std::uint64_t>(
                            static_cast<double>(tally_.Records()) / seconds)) +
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
  command_line::StandardOutput standardOutput_{streams_};
  std::optional<command_line::BufferedOutput> log_;  // the annotated log not yet sent
  std::string outputName_;
  std::string describedOutput_;
  std::string failedWrite_;  // the log's destination or the report, whichever failed
  FileSink reportFile_;
  std::string error_;
  std::optional<command_line::BufferedOutput> report_;  // the report not yet written
  AdifTally tally_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastProgress_;
  bool progressChecked_ = false;
  bool progressShown_ = false;
};

}  // namespace

int AnnotateLog(CommandStreams& streams, const AdifOptions& options, QsoResolver& resolver,
                std::string dataDate) {
  AdifRun run(streams, options);
  run.JudgeWith(std::move(dataDate));
  return run.Annotate(resolver);
}

}  // namespace quorvane
