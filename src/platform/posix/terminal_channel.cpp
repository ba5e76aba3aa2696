#include "platform/posix/terminal_channel.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/posix/signal_handlers.h"

namespace quorvane::platform {

namespace {
constexpr Coord kFallbackTerminalSize{80, 24};
}  // namespace

Coord ReadTerminalSize(int fd, PixelRect* pixels) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    size.ws_col = static_cast<unsigned short>(kFallbackTerminalSize.x);
    size.ws_row = static_cast<unsigned short>(kFallbackTerminalSize.y);
  }
  const int columns = std::min<int>(size.ws_col, 0x7FFF);
  const int rows = std::min<int>(size.ws_row, 0x7FFF);
  if (pixels != nullptr) {
    // A window rectangle as large as the terminal; 8 x 16 cells when it does not say.
    *pixels = {0, 0, size.ws_xpixel != 0 ? size.ws_xpixel : columns * 8,
               size.ws_ypixel != 0 ? size.ws_ypixel : rows * 16};
  }
  return {static_cast<std::int16_t>(columns), static_cast<std::int16_t>(rows)};
}

TerminalChannel::TerminalChannel(int inputFd, int outputFd, const PosixTerminalOptions& options)
    : inputFd_(inputFd), outputFd_(outputFd), options_(options), lastInput_(Now()) {}

TerminalChannel::~TerminalChannel() {
  ::close(inputFd_);
}

bool TerminalChannel::AskCursorPosition(Coord& position) {
  decoder_.ExpectCursorReport();
  Send("\x1b[6n");
  const auto deadline = Now() + std::chrono::milliseconds(options_.cursorReportTimeoutMs);
  for (;;) {
    Read();
    if (decoder_.TakeCursorReport(position)) return true;
    const auto now = Now();
    if (gone_ || now >= deadline) return false;
    Wait(deadline - now);
  }
}

void TerminalChannel::Send(std::string_view bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size() && !gone_) {
    const ssize_t n = ::write(outputFd_, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{outputFd_, POLLOUT, 0};
      ::poll(&out, 1, 100);
    } else {
      gone_ = true;
    }
  }
}

void TerminalChannel::Read() {
  char bytes[4096];
  bool fed = false;
  while (!gone_) {
    pollfd in{inputFd_, POLLIN, 0};
    const int ready = ::poll(&in, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    if (!(in.revents & POLLIN)) {
      gone_ = (in.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
      break;
    }
    const ssize_t n = ::read(inputFd_, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(n)));
      fed = true;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;
    } else {
      gone_ = true;  // readable yet nothing to read: hung up
    }
  }
  const auto now = Now();
  if (!fed && decoder_.Holding()) {
    // Whole milliseconds only, the rest counts with the next look.
    const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastInput_);
    decoder_.Pause(static_cast<std::uint32_t>(std::min<std::int64_t>(quiet.count(), 1000)));
    lastInput_ += quiet;
  } else {
    lastInput_ = now;
  }
  // Closing a terminal window ends the program in it, as closing a console window does, even
  // when SIGHUP is ignored or does not come; the keys decoded so far go nowhere.
  if (gone_) EndAsHungUp();
}

bool TerminalChannel::TakeRecord(InputRecord& record) {
  if (!decoder_.HasRecord()) return false;
  record = decoder_.FrontRecord();
  decoder_.PopRecord();
  return true;
}

void TerminalChannel::Wait(Clock::duration timeout) {
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
  // A held ESC is decided after a pause: look again by then.
  if (decoder_.Holding()) ms = std::min<std::int64_t>(ms, TerminalKeyDecoder::kPauseMilliseconds);
  ms = std::clamp<std::int64_t>(ms, 0, 60'000);
  if (options_.wait) {
    options_.wait(gone_ ? -1 : inputFd_, static_cast<int>(ms));
    return;
  }
  if (gone_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  pollfd in{inputFd_, POLLIN, 0};
  ::poll(&in, 1, static_cast<int>(ms));  // a signal (SIGWINCH) ends it early too
}

}  // namespace quorvane::platform
