// quorvane-adif: fills the entity fields of an ADIF log.
#include <cstdlib>
#include <string>
#include <vector>

#include "adif/adif_command.h"
#include "adif/adif_files.h"
#include "platform/standard_streams.h"

#ifndef QUORVANE_DATA_DIR
#define QUORVANE_DATA_DIR ""
#endif

namespace {

// As quorvane-lookup: an installed build also reads the user's own data folder, where a
// refreshed cty.csv goes ($XDG_DATA_HOME/quorvane, else ~/.local/share/quorvane).
quorvane::AdifSettings Settings() {
  quorvane::AdifSettings settings{QUORVANE_DATA_DIR, {}};
#ifndef _WIN32
  if (settings.installedDataDirectory.empty()) return settings;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (dataHome != nullptr && dataHome[0] == '/') {
    settings.userDataDirectory = std::string(dataHome) + "/quorvane";
  } else if (home != nullptr && home[0] != '\0') {
    settings.userDataDirectory = std::string(home) + "/.local/share/quorvane";
  }
#endif
  return settings;
}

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
  return quorvane::RunAdifCommand(arguments, streams, Settings());
}
