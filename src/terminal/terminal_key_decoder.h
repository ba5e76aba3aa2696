// Turns the bytes a terminal sends for key presses into the key records a Windows console would
// queue for the same keys on a US keyboard. No I/O: the caller feeds bytes as they arrive and
// says how long nothing has arrived, because a lone ESC is only the Esc key once a pause shows
// that no sequence follows it.
//
// Understood input:
//   printable ASCII, UTF-8 (invalid bytes give U+FFFD; characters beyond U+FFFF give two
//   records, one per UTF-16 unit), CR (Enter; an LF straight after a CR belongs to it), LF
//   (Ctrl+J), BS and DEL (Backspace), TAB, the other C0 bytes as Ctrl + their key, ESC + key (that
//   key with Left Alt), CSI A B C D H F E Z, CSI P Q R S (F1-F4), CSI n ~ (and rxvt's n $ ^ @), CSI
//   [ A-E (the Linux console's F1-F5), SS3 A B C D H F P Q R S M and the keypad j-y, each with an
//   optional xterm modifier parameter (1 + 1 Shift + 2 Alt + 4 Ctrl),
//   CSI row ; column R as a cursor position report while one is expected.
// Anything else that starts with ESC [ or ESC O is swallowed whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "terminal/console_types.h"

namespace quorvane::platform {

class TerminalKeyDecoder {
 public:
  // How long a started sequence may wait for its next byte before it is taken as complete.
  static constexpr std::uint32_t kPauseMilliseconds = 50;

  void Feed(std::string_view bytes);
  // Nothing arrived for this long since the last call; completes a held ESC once the pauses add
  // up to kPauseMilliseconds.
  void Pause(std::uint32_t milliseconds);
  // Bytes are held waiting for the rest of a sequence (the caller should call Pause soon).
  bool Holding() const { return state_ != State::Ground; }

  bool HasRecord() const { return !records_.empty(); }
  const InputRecord& FrontRecord() const { return records_.front(); }
  void PopRecord() { records_.pop_front(); }
  std::size_t RecordCount() const { return records_.size(); }

  // While a cursor position report is expected, CSI row ; column R is taken as one (and not as
  // F3 with modifiers). Coordinates come back counted from 0.
  void ExpectCursorReport() { cursorReportExpected_ = true; }
  bool TakeCursorReport(Coord& position);

 private:
  enum class State { Ground, Escape, Csi, Ss3, LinuxFunction, Utf8 };

  using FinishSequence = void (TerminalKeyDecoder::*)(unsigned char final);

  // One byte, in the state the bytes before it left.
  void Step(unsigned char byte);
  void StepGround(unsigned char byte);
  void StepEscape(unsigned char byte);
  void StepCsi(unsigned char byte);
  // The parameters of CSI and SS3, up to the final byte, which goes to finish.
  void StepParameters(unsigned char byte, FinishSequence finish);
  void StepLinuxFunction(unsigned char byte);
  void StartUtf8(unsigned char lead);
  void StepUtf8(unsigned char byte);
  // A C0 control byte (or DEL) on its own: afterCr when it came straight after a CR.
  void Control(unsigned char byte, bool afterCr);
  void FinishCsi(unsigned char final);
  void FinishSs3(unsigned char final);
  void FinishUtf8(char32_t codePoint);
  void AbandonSequence();

  void EmitAscii(unsigned char byte, std::uint32_t extraState);
  void EmitKey(std::uint16_t virtualKey, std::uint16_t scanCode, char16_t character,
               std::uint32_t controlState);
  void EmitCharacter(char32_t codePoint);

  State state_ = State::Ground;
  std::string parameters_;  // of the CSI or SS3 being read, capped
  bool parametersOverflow_ = false;
  bool altPending_ = false;  // an ESC came before the key being read
  bool lastWasCr_ = false;
  char32_t utf8Value_ = 0;
  int utf8Remaining_ = 0;
  unsigned char utf8Lower_ = 0x80;  // bounds of the next continuation byte
  unsigned char utf8Upper_ = 0xBF;
  std::uint32_t pausedFor_ = 0;

  bool cursorReportExpected_ = false;
  bool cursorReportReady_ = false;
  Coord cursorReport_;

  std::deque<InputRecord> records_;
};

}  // namespace quorvane::platform
