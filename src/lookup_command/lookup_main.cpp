// quorvane-lookup: the prefix lookup for scripts, on standard input and output.
#include <cfenv>
#include <string>
#include <vector>

#include "lookup_command/lookup_command.h"
#include "platform/data_folder.h"
#include "platform/install_folder.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv) {
  quorvane::platform::PrepareStandardStreams();
  // The entry count is rounded to nearest, halves to even, as in the dialogue.
  std::fesetround(FE_TONEAREST);
  quorvane::platform::SystemStreams streams;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return quorvane::RunLookupCommand(arguments, streams, quorvane::platform::SystemDataSearch(),
                                    quorvane::platform::UserConfigFolder("quorvane"));
}
