// quorvane-adif: fills the entity fields of an ADIF log.
#include <string>
#include <vector>

#include "adif/adif_command.h"
#include "adif/adif_files.h"
#include "platform/data_folder.h"
#include "platform/standard_streams.h"

namespace {

class StandardStreams final : public quorvane::AdifStreams {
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
  bool ErrorIsTerminal() override { return quorvane::StandardErrorIsTerminal(); }
};

}  // namespace

int main(int argc, char** argv) {
  quorvane::platform::PrepareStandardStreams();
  StandardStreams streams;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return quorvane::RunAdifCommand(arguments, streams,
                                  quorvane::platform::SystemDataSearch());
}
