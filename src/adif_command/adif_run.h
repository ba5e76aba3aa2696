// One run of quorvane-adif: the log read a record at a time from its file or standard input,
// each record annotated and counted, the annotated log and the report written as they grow,
// and the summary on standard error.
#pragma once

#include <string>
#include <string_view>

#include "adif/qso_resolver.h"
#include "adif_command/adif_options.h"
#include "platform/standard_streams.h"

namespace quorvane {

// The name every message of the command starts with.
inline constexpr std::string_view kAdifProgram = "quorvane-adif";

using platform::CommandStreams;

// Annotates the log the options name from the resolver's answers; gives the exit code, having
// said on standard error why when it fails. dataDate: the day of the data (yyyymmdd), after
// which a contact's date is noted; empty when the data tells none.
int AnnotateLog(CommandStreams& streams, const AdifOptions& options, QsoResolver& resolver,
                std::string dataDate);

}  // namespace quorvane
