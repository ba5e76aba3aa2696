// quorvane-lookup: the prefix lookup for scripts, on standard input and output.
#include <cfenv>
#include <string>
#include <vector>

#include "lookup_command/lookup_command.h"
#include "platform/data_folder.h"
#include "platform/standard_streams.h"

namespace {

class StandardStreams final : public quorvane::CommandStreams {
 public:
  std::ptrdiff_t ReadInput(char* buffer, std::size_t size, std::string& error) override {
    return quorvane::platform::ReadStandardInput(buffer, size, error);
  }
  bool WriteOutput(std::string_view bytes, std::string& error) override {
    return quorvane::platform::WriteStandardStream(quorvane::platform::StandardStream::Output,
                                                   bytes, error);
  }
  void WriteError(std::string_view bytes) override {
    std::string ignored;
    quorvane::platform::WriteStandardStream(quorvane::platform::StandardStream::Error, bytes,
                                            ignored);
  }
  bool InputIsTerminal() override { return quorvane::platform::StandardInputIsTerminal(); }
};

}  // namespace

int main(int argc, char** argv) {
  quorvane::platform::PrepareStandardStreams();
  // The entry count is rounded to nearest, halves to even, as in the dialogue.
  std::fesetround(FE_TONEAREST);
  StandardStreams streams;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return quorvane::RunLookupCommand(arguments, streams,
                                    quorvane::platform::SystemDataSearch());
}
