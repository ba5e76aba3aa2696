// quorvane-adif: fills the entity fields of an ADIF log.
#include <string>
#include <vector>

#include "adif_command/adif_command.h"
#include "platform/data_folder.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv) {
  quorvane::platform::PrepareStandardStreams();
  quorvane::platform::SystemStreams streams;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return quorvane::RunAdifCommand(arguments, streams, quorvane::platform::SystemDataSearch());
}
