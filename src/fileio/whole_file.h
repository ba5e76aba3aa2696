// The name under which Club Log's reader finds the whole-file read, which now lives with every
// other file read in platform/input_file.h; it goes once that reader includes the platform
// header itself.
#pragma once

#include "platform/input_file.h"

namespace quorvane {

using platform::ReadWholeFile;

}  // namespace quorvane
