// A call sign as it comes from outside (a log, a program, a user): any bytes. One rule for every
// way in, so that a call gets the same answer from the commands, the C API and Python.
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The call that the bytes hold: blanks (space, Tab, CR, LF, VT, FF) cut from both ends, the
// letters a to z made upper case. Empty when nothing is left, or when what is left holds a blank
// inside (two words are no call), a control (NUL included), DEL, a byte outside ASCII or '<'
// (the start of an ADIF tag that leaked into the field): such text is no call and resolves to
// nothing.
std::string CallText(std::string_view bytes);

}  // namespace quorvane
