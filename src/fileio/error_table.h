// The system's one table of failures: error numbers with their fixed English texts, and the
// mapping from Windows system error codes to them.
#pragma once

#include <cstdint>
#include <string>

#include "fileio/error_number.h"

namespace quorvane {

// The text of an error number; a number outside 0 to 255 is taken as 0, and a number the
// table does not hold has the empty text.
std::string ErrorText(std::int32_t number);

// The error number for a Windows last-error code.
ErrorNumber MapSystemError(std::uint32_t code);

// Sets the routine's number. A fatal number (241 and above) ends the process at once with exit
// code 255 and shows nothing.
void RaiseError(ErrorNumber& errorNumber, ErrorNumber number);

// A step run once before a fatal number ends the process, for a front end that holds output it
// has made but not yet written (quorvane-lookup's answers): the process ends with them sent.
// One at a time; nullptr removes it.
using FatalExitStep = void (*)(void* context);
void SetFatalExitStep(FatalExitStep step, void* context);

}  // namespace quorvane
