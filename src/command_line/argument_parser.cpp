#include "command_line/argument_parser.h"

#include <getopt.h>

#include <cstring>

namespace quorvane::command_line {

namespace {

// getopt_long's codes for long options lie above every short option's character.
constexpr int kLongBase = 256;

}  // namespace

ArgumentParser::Option& ArgumentParser::Add(std::string_view longName, char shortName) {
  options_.push_back(std::make_unique<Option>());
  Option& option = *options_.back();
  option.longName_ = std::string(longName);
  option.shortName_ = shortName;
  return option;
}

ArgumentParser::Option& ArgumentParser::Flag(std::string_view longName, char shortName, bool& set) {
  Option& option = Add(longName, shortName);
  option.set_ = &set;
  return option;
}

ArgumentParser::Option& ArgumentParser::Value(std::string_view longName, char shortName,
                                              std::string& value) {
  return Value(longName, shortName, [&value](const std::string& given, std::string&) {
    value = given;
    return true;
  });
}

ArgumentParser::Option& ArgumentParser::Value(std::string_view longName, char shortName,
                                              ValueHandler handler) {
  Option& option = Add(longName, shortName);
  option.kind_ = Option::Kind::kValue;
  option.handler_ = std::move(handler);
  return option;
}

ArgumentParser::Option& ArgumentParser::OptionalValue(std::string_view longName, char shortName,
                                                      bool& set, std::string& value,
                                                      TakesNextWord takesNextWord) {
  Option& option = Add(longName, shortName);
  option.kind_ = Option::Kind::kOptionalValue;
  option.set_ = &set;
  option.handler_ = [&value](const std::string& given, std::string&) {
    value = given;
    return true;
  };
  option.takesNextWord_ = std::move(takesNextWord);
  return option;
}

ParseResult ArgumentParser::Take(Option& option, std::string_view name, const char* attached,
                                 const std::vector<std::string>& arguments, int& next) {
  if (option.set_ != nullptr) *option.set_ = true;
  if (option.kind_ == Option::Kind::kFlag) return {};
  std::string value;
  if (attached != nullptr) {
    value = attached;
  } else if (option.kind_ == Option::Kind::kOptionalValue) {
    // next counts the program's name, which the arguments lack.
    const std::size_t word = static_cast<std::size_t>(next) - 1;
    if (word >= arguments.size() || arguments[word].empty() || arguments[word][0] == '-' ||
        !option.takesNextWord_ || !option.takesNextWord_(arguments[word])) {
      return {};
    }
    value = arguments[word];
    ++next;
  }
  if (value.empty()) {
    return {false, std::string(name) + " needs a value"};
  }
  std::string problem;
  if (!option.handler_(value, problem)) {
    return {false,
            problem.empty() ? std::string(name) + ": not a value it takes: " + value : problem};
  }
  return {};
}

ArgumentParser::Option* ArgumentParser::ByCode(int code) const {
  if (code >= kLongBase && code - kLongBase < static_cast<int>(options_.size())) {
    return options_[static_cast<std::size_t>(code - kLongBase)].get();
  }
  for (const auto& option : options_) {
    if (option->shortName_ != 0 && option->shortName_ == code) return option.get();
  }
  return nullptr;
}

ParseResult ArgumentParser::Refusal(int code, const char* word) const {
  const Option* option = ByCode(code);
  if (option == nullptr) {
    return {false, "unknown option " + (code != 0 ? std::string("-") + static_cast<char>(code)
                                                  : std::string(word))};
  }
  const std::string name =
      code < kLongBase ? std::string("-") + static_cast<char>(code) : option->Name();
  return {false, option->kind_ == Option::Kind::kFlag ? name + " takes no value"
                                                      : name + " needs a value"};
}

ParseResult ArgumentParser::Parse(const std::vector<std::string>& arguments,
                                  std::vector<std::string>& operands) {
  // '-': words that are no options come back in their place, so that no environment
  // (POSIXLY_CORRECT) changes the reading; ':': a missing value is told apart from an unknown
  // option.
  std::string shortOptions = "-:";
  std::vector<struct option> longOptions;
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const Option& option = *options_[i];
    const int hasArgument = option.kind_ == Option::Kind::kFlag    ? no_argument
                            : option.kind_ == Option::Kind::kValue ? required_argument
                                                                   : optional_argument;
    if (!option.longName_.empty()) {
      longOptions.push_back(
          {option.longName_.c_str(), hasArgument, nullptr, kLongBase + static_cast<int>(i)});
    }
    if (option.shortName_ != 0) {
      shortOptions += option.shortName_;
      if (hasArgument == required_argument) shortOptions += ":";
      if (hasArgument == optional_argument) shortOptions += "::";
    }
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});

  // getopt_long may reorder its argv: it gets copies, with a program name in front.
  std::vector<std::string> words{"command"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  // The reader keeps its place in globals: 0 starts it afresh (glibc and mingw-w64 alike).
  optind = 0;
  opterr = 0;
  for (;;) {
    const int code =
        getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    if (code == -1) break;
    if (code == 1) {
      operands.emplace_back(optarg);
      continue;
    }
    if (code == '?' || code == ':') return Refusal(optopt, argv[optind - 1]);
    Option* option = ByCode(code);
    if (option == nullptr) return {false, "unknown option"};
    // Problems name the option as it was typed.
    const std::string name =
        code < kLongBase ? std::string("-") + static_cast<char>(code) : option->Name();
    if (ParseResult taken = Take(*option, name, optarg, arguments, optind); !taken.ok) {
      return taken;
    }
    if (option->endsParse_) return {};
  }
  for (int i = optind; i < argc; ++i)
    operands.emplace_back(argv[static_cast<std::size_t>(i)]);
  return {};
}

}  // namespace quorvane::command_line
