// One run of quorvane-lookup over its entries, from standard input or the arguments: each entry
// read as the dialogue's editor reads typed keys, answered by the mode's answerer, and the
// answers sent on in steps.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/buffered_output.h"
#include "lookup_command/entry_reader.h"
#include "platform/standard_streams.h"

namespace quorvane {

// The name every message of the command starts with.
inline constexpr std::string_view kLookupProgram = "quorvane-lookup";

// Answers an entry in one mode.
class EntryAnswerer {
 public:
  virtual ~EntryAnswerer() = default;
  // The line of column names, before any answer (the formatted modes); nothing by default.
  virtual void AppendHeader(std::string& /*out*/) {}
  // Appends the answer to an entry whose first item (not empty; the ANSI code page's bytes) is
  // item. False when the time the entry gives is none: it is then answered as no entity.
  virtual bool Answer(const InputEntry& entry, std::string_view item, std::string& out) = 0;
};

class LookupSession {
 public:
  // dated: each line may give its time after a Tab (Club Log's mode).
  LookupSession(platform::CommandStreams& streams, EntryAnswerer& answerer, bool dated);
  ~LookupSession();
  LookupSession(const LookupSession&) = delete;
  LookupSession& operator=(const LookupSession&) = delete;

  void WriteHeader() { answerer_.AppendHeader(output_.Text()); }

  // Answers the entries, or standard input's lines when there are none; gives the exit code.
  int Run(const std::vector<std::string>& entries) {
    return entries.empty() ? AnswerInput() : AnswerArguments(entries);
  }

 private:
  int AnswerInput();
  int AnswerArguments(const std::vector<std::string>& arguments);
  // False once the output has failed.
  bool Answer(const InputEntry& entry);
  bool Flush();

  platform::CommandStreams& streams_;
  EntryAnswerer& answerer_;
  bool dated_;
  std::size_t entryNumber_ = 0;
  bool fromInput_ = false;
  std::string converted_;  // an entry that is not ASCII, in the ANSI code page
  command_line::StandardOutput standardOutput_;
  command_line::BufferedOutput output_;  // answers not yet sent
};

}  // namespace quorvane
