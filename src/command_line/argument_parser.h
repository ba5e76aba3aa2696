// The commands' one argument reader, with the GNU conventions every command follows:
// "--name VALUE" and "--name=VALUE", "-xVALUE" and "-x VALUE", a unique abbreviation of a long
// name, options and operands in any order, and "--" ending the options.
//
// A command declares its options, each bound to a field of its own option struct, then parses:
//
//   ArgumentParser parser;
//   parser.Flag("help", 'h', options.help).EndsParse();   // the rest is not looked at
//   parser.Value("output", 'o', options.outputFile);       // needs a value, never empty
//   parser.Value("fields", 0, [&](const std::string& list, std::string& problem) {
//     return ParseTargets(list, options.targets, problem); // the option's own check
//   });
//   parser.OptionalValue("cty", 0, options.cty, options.ctyFile, NamesAFile);
//   const ParseResult result = parser.Parse(arguments, options.inputs);
//
// and answers with the shared texts of command_text.h:
//
//   if (!result.ok) return UsageError(streams, kProgram, result.problem, kSynopsis);  // 2
//   if (options.help) return WriteAnswer(streams, kProgram, HelpText());              // 0
//   if (options.version) return WriteAnswer(streams, kProgram, VersionText(kProgram, search));
//
// Nothing is thrown: the outcome is a value. The reader is getopt_long's, whose place is kept in
// globals: one parse at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::command_line {

// Checks or stores a value; false with the problem described (it is shown after the option).
using ValueHandler = std::function<bool(const std::string& value, std::string& problem)>;
// Whether the word after an option with an optional value is that value.
using TakesNextWord = std::function<bool(const std::string& word)>;

struct ParseResult {
  bool ok = true;
  std::string problem;  // set when !ok, without the program's name
};

class ArgumentParser {
 public:
  class Option;

  // An option without a value; given twice it is still set.
  Option& Flag(std::string_view longName, char shortName, bool& set);
  // An option that always needs a value, which may not be empty.
  Option& Value(std::string_view longName, char shortName, std::string& value);
  Option& Value(std::string_view longName, char shortName, ValueHandler handler);
  // An option whose value may be attached ("--name=VALUE") or be the next word, when
  // takesNextWord says so of it; a word that starts with '-' is never taken.
  Option& OptionalValue(std::string_view longName, char shortName, bool& set, std::string& value,
                        TakesNextWord takesNextWord);

  // Reads the arguments (without the program's name); the words that are no options go to
  // operands, in their order.
  ParseResult Parse(const std::vector<std::string>& arguments, std::vector<std::string>& operands);

  class Option {
   public:
    // "--name", or "-x" for an option with no long name.
    std::string Name() const {
      return longName_.empty() ? std::string("-") + shortName_ : "--" + longName_;
    }
    // Once this option is read, the parse ends successfully (--help).
    Option& EndsParse() {
      endsParse_ = true;
      return *this;
    }

   private:
    friend class ArgumentParser;
    enum class Kind { kFlag, kValue, kOptionalValue };
    std::string longName_;
    char shortName_ = 0;
    Kind kind_ = Kind::kFlag;
    bool* set_ = nullptr;
    ValueHandler handler_;
    TakesNextWord takesNextWord_;
    bool endsParse_ = false;
  };

 private:
  Option& Add(std::string_view longName, char shortName);
  // The option getopt_long gives the code of: a long option's index past kLongBase, or a short
  // option's character; null for none.
  Option* ByCode(int code) const;
  // Why an option getopt_long refused ('?' or ':') cannot be taken; word: the argument read.
  ParseResult Refusal(int code, const char* word) const;
  ParseResult Take(Option& option, std::string_view name, const char* attached,
                   const std::vector<std::string>& arguments, int& next);
  // Stable addresses: the options are handed out by reference while more are added.
  std::vector<std::unique_ptr<Option>> options_;
};

}  // namespace quorvane::command_line
