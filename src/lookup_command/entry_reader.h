// quorvane-lookup's entries, made from its input as the dialogue's line editor makes them from
// the same characters typed: a line of standard input, or an argument, is a run of typed keys.
//
// - CR ends the entry as Enter does, and so does LF, the streams' own line end; CR LF is one
//   line end. Whatever follows a CR on the same line is the next entry, as keys typed ahead are.
// - Backspace (8, Ctrl+H) erases the last code unit kept, as in the editor. Every other control
//   below 32 (Tab, Esc, NUL, ...) is dropped. DEL (127) is kept, as the editor keeps it.
// - At most kMaxInputLine code units are kept; further characters are dropped until a Backspace
//   makes room again.
//
// - With dated lines (Club Log's mode), the first Tab ends the entry's keys: what follows on the
//   line is the contact's time, taken as it stands (at most kMaxWhenBytes of it).
//
// So the reader holds a bounded amount of any line however long it is, and takes each byte in
// once: the time is linear in the input and the memory bounded by the editor's line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

struct InputEntry {
  // The line as given, cut after kMaxInputLine characters, as stream text that shows every
  // control as its glyph (platform/stream_text.h): what the answer lines start with.
  std::string_view shown;
  // The line the editor makes; when ascii is set it is keys, bytes that shown starts with, and
  // line is unused.
  std::u16string_view line;
  bool ascii = false;
  std::string_view keys;
  // Dated lines: whether the line had a Tab, and the time after it as given.
  bool dated = false;
  std::string_view when;
};

// Longer than any way of writing a time: such a "time" is no time, and is not kept whole.
inline constexpr std::size_t kMaxWhenBytes = 64;

class EntryReader {
 public:
  explicit EntryReader(bool datedLines = false) : datedLines_(datedLines) {}

  // Takes bytes from the front of input until an entry is complete: true with the entry (valid
  // until the next call), input then starting after that entry's line end; false once input is
  // used up with no entry complete, its bytes taken in.
  bool Next(std::string_view& input, InputEntry& entry);

  // The entry of a last line that has no line end, if there is one; the reader is then ready
  // for new input, as at its start.
  bool Finish(InputEntry& entry);

 private:
  void TakeRun();
  void Complete(InputEntry& entry);

  std::string given_;         // the line as given, up to the bytes that can make the shown part
  std::string run_;           // characters not yet converted, no more than the room left can keep
  std::u16string line_;       // the editor's line
  std::u16string entryLine_;  // the line of the entry last given
  std::string shown_;
  std::string when_;      // dated lines: the time after the Tab, as given
  std::string whenKept_;  // the time of the entry last given
  bool datedLines_;
  bool inWhen_ = false;   // the current line's Tab has come
  bool open_ = false;     // some byte of the current line has been taken
  bool afterCr_ = false;  // an LF next is the second half of a CR LF
};

}  // namespace quorvane
