// The terminal as the console host reaches it: the bytes it sends, decoded into key records by
// a TerminalKeyDecoder; the bytes that go to it, written whole; its size; and the wait for it.
// A terminal that hangs up ends the program as SIGHUP does (EndAsHungUp), even when SIGHUP is
// ignored or does not come.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

#include "terminal/console_types.h"
#include "terminal/terminal_key_decoder.h"
#include "terminal/terminal_renderer.h"

namespace quorvane::platform {

struct PosixTerminalOptions {
  using Clock = std::chrono::steady_clock;

  TerminalFeatures features;
  // How long to wait for the terminal to report where its cursor stands.
  std::uint32_t cursorReportTimeoutMs = 500;
  // Standard output is the terminal (GetStdHandle(STD_OUTPUT_HANDLE) is a console handle).
  bool standardOutputIsTerminal = true;
  // The clock, and the wait of up to so many milliseconds for the terminal on fd to send
  // something; tests put virtual time here. Empty: the steady clock, and poll().
  std::function<Clock::time_point()> now;
  std::function<void(int fd, int milliseconds)> wait;
};

// The size of the terminal on fd as it says now (80 x 24 when it does not say); pixels, when
// asked for, becomes a window rectangle as large as the terminal.
Coord ReadTerminalSize(int fd, PixelRect* pixels = nullptr);

class TerminalChannel {
 public:
  using Clock = PosixTerminalOptions::Clock;

  // Keys come from inputFd, which is owned from then on and closed with the channel; the screen
  // goes to outputFd, which is not.
  TerminalChannel(int inputFd, int outputFd, const PosixTerminalOptions& options);
  ~TerminalChannel();
  TerminalChannel(const TerminalChannel&) = delete;
  TerminalChannel& operator=(const TerminalChannel&) = delete;

  Coord Size(PixelRect* pixels = nullptr) const { return ReadTerminalSize(outputFd_, pixels); }
  // Asks where the terminal's cursor stands and waits for the answer (CSI 6 n); false when none
  // came in time.
  bool AskCursorPosition(Coord& position);

  // Writes all of bytes, unless the terminal has gone.
  void Send(std::string_view bytes);
  // Reads whatever the terminal has sent, into key records for TakeRecord.
  void Read();
  bool TakeRecord(InputRecord& record);
  // Waits up to timeout for the terminal to send something (or a signal).
  void Wait(Clock::duration timeout);
  Clock::time_point Now() const { return options_.now ? options_.now() : Clock::now(); }
  // A write failed or the keyboard hung up: nothing more goes out.
  bool Gone() const { return gone_; }

 private:
  int inputFd_;
  int outputFd_;
  PosixTerminalOptions options_;
  TerminalKeyDecoder decoder_;
  bool gone_ = false;
  Clock::time_point lastInput_;
};

}  // namespace quorvane::platform
