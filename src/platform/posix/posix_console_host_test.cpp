#include "platform/posix/posix_console_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

namespace quorvane::platform {
namespace {

// A pseudo-terminal of 20 x 5: the host gets the terminal side, the test plays the terminal
// emulator on the other.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_col = 20;
    size.ws_row = 5;
    ::ioctl(master, TIOCSWINSZ, &size);
    // Raw from the start, so that what the test types is not echoed back.
    termios modes;
    ::tcgetattr(terminal, &modes);
    ::cfmakeraw(&modes);
    ::tcsetattr(terminal, TCSANOW, &modes);
  }
  ~PseudoTerminal() {
    if (terminal >= 0) ::close(terminal);
    if (master >= 0) ::close(master);
  }
  bool Ready() const { return terminal >= 0; }

  void Type(std::string_view bytes) const {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What the host has sent, once it has been quiet for a moment.
  std::string Shown() const {
    std::string shown;
    char bytes[4096];
    pollfd in{master, POLLIN, 0};
    while (::poll(&in, 1, 50) > 0) {
      const ssize_t n = ::read(master, bytes, sizeof bytes);
      if (n <= 0) break;
      shown.append(bytes, static_cast<std::size_t>(n));
    }
    return shown;
  }

  std::unique_ptr<PosixConsoleHost> Open(std::uint32_t reportTimeoutMs = 2000) const {
    PosixTerminalOptions options;
    options.cursorReportTimeoutMs = reportTimeoutMs;
    return Open(options);
  }
  // A host on a terminal whose cursor stands in the top-left corner.
  std::unique_ptr<PosixConsoleHost> OpenAtTopLeft(const PosixTerminalOptions& options = {}) const {
    Type("\x1b[1;1R");
    return Open(options);
  }
  std::unique_ptr<PosixConsoleHost> Open(const PosixTerminalOptions& options) const {
    std::string failure;
    auto host = PosixConsoleHost::OpenOn(::dup(terminal), terminal, options, failure);
    EXPECT_NE(host, nullptr) << failure;
    return host;
  }

  int master = -1;
  int terminal = -1;
};

void Write(ConsoleHost& host, ConsoleHandle buffer, Coord at, std::u16string_view text) {
  std::vector<CharCell> cells;
  for (char16_t c : text)
    cells.push_back({c, 0x07});
  SmallRect region{at.x, at.y, static_cast<std::int16_t>(at.x + text.size() - 1), at.y};
  host.WriteOutput(buffer, cells.data(), {static_cast<std::int16_t>(text.size()), 1}, {0, 0},
                   region);
}

TEST(PosixConsoleHostTest, StartsAtTheTerminalCursorAndScrollsTheTerminalWithTheBuffer) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  pty.Type("\x1b[5;1R");  // the answer to the cursor position request
  auto host = pty.Open();
  ASSERT_NE(host, nullptr);
  // The terminal's title saved, nothing cleared, nothing drawn.
  EXPECT_EQ(pty.Shown(), "\x1b[22;0t\x1b[6n");
  const ConsoleHandle screen = host->ScreenHandle();
  EXPECT_EQ(host->Memory().BufferSize(screen), (Coord{20, 5}));
  EXPECT_EQ(host->Memory().CursorPosition(screen), (Coord{0, 4}));

  // What the program does for its load-error line on the bottom row: write, then scroll.
  Write(*host, screen, {0, 4}, u"err");
  host->ScrollScreenBuffer(screen, {0, 1, 19, 4}, nullptr, {0, 0}, {u' ', 0x07});
  host->SetCursorPosition(screen, {0, 4});
  EXPECT_EQ(pty.Shown(), "");  // nothing until the program waits
  host->Sleep(0);
  // The terminal scrolls, the shell's lines above stay as they were, only "err" and the new
  // row are drawn.
  EXPECT_EQ(pty.Shown(),
            "\x1b[?25l\n\x1b[A\x1b[0;37;40merr\r\n" + std::string(20, ' ') + "\r\x1b[?25h");
  host->Sleep(0);
  EXPECT_EQ(pty.Shown(), "");
}

TEST(PosixConsoleHostTest, AResizeBeforeTheProgramDrawsItsScreenLeavesTheTerminalAsFound) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  pty.Type("\x1b[5;1R");
  auto host = pty.Open();
  ASSERT_NE(host, nullptr);
  const ConsoleHandle screen = host->ScreenHandle();
  // The load-error line, then the key wait, during which the terminal is resized.
  Write(*host, screen, {0, 4}, u"err");
  host->ScrollScreenBuffer(screen, {0, 1, 19, 4}, nullptr, {0, 0}, {u' ', 0x07});
  host->SetCursorPosition(screen, {0, 4});
  host->Sleep(0);
  pty.Shown();
  winsize size{};
  size.ws_col = 30;
  size.ws_row = 8;
  ASSERT_EQ(::ioctl(pty.master, TIOCSWINSZ, &size), 0);
  pty.Type("\x1b[8;1R");  // where the terminal has put its cursor
  ::raise(SIGWINCH);
  host->Sleep(0);
  const std::string shown = pty.Shown();
  // Only asked where the cursor went: the shell's lines and the error line stay.
  EXPECT_EQ(shown.find("\x1b[2J"), std::string::npos) << shown;
  EXPECT_EQ(host->TerminalSize(), (Coord{30, 8}));
}

TEST(PosixConsoleHostTest, WithoutACursorReportStartsOnAFreshBottomRow) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  auto host = pty.Open(30);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(pty.Shown(), "\x1b[22;0t\x1b[6n\r\n");
  EXPECT_EQ(host->Memory().CursorPosition(host->ScreenHandle()), (Coord{0, 4}));
}

TEST(PosixConsoleHostTest, TypedBytesBecomeKeyRecords) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  auto host = pty.OpenAtTopLeft();
  ASSERT_NE(host, nullptr);

  pty.Type("a\x1b[A");
  host->Sleep(1000);  // ends early: a key came
  InputRecord record;
  std::uint32_t count = 0;
  ASSERT_TRUE(host->PeekInput(host->InputHandle(), record, count));
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(record.character, u'a');
  EXPECT_TRUE(record.keyDown);
  for (int i = 0; i < 3; ++i)
    host->ReadInput(host->InputHandle(), record, count);
  EXPECT_EQ(record.virtualScanCode, 0x48);

  // A lone ESC is the Esc key once the terminal has been quiet for a moment.
  host->ReadInput(host->InputHandle(), record, count);
  pty.Type("\x1b");
  host->Sleep(500);
  ASSERT_TRUE(host->PeekInput(host->InputHandle(), record, count));
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(record.virtualScanCode, 0x01);
}

// Virtual time for the host: a wait for the terminal ends at once when it has sent something,
// and otherwise only advances the clock by the whole wait.
struct VirtualTime {
  PosixTerminalOptions Options() {
    PosixTerminalOptions options;
    options.now = [this] { return start + std::chrono::milliseconds(waited); };
    options.wait = [this](int fd, int milliseconds) {
      pollfd sent{fd, POLLIN, 0};
      if (::poll(&sent, 1, 0) != 1) waited += milliseconds;
    };
    return options;
  }
  PosixTerminalOptions::Clock::time_point start = PosixTerminalOptions::Clock::now();
  std::int64_t waited = 0;
};

TEST(PosixConsoleHostTest, WaitEndsAtOnceWhileKeysAreQueued) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  VirtualTime time;
  auto host = pty.OpenAtTopLeft(time.Options());
  ASSERT_NE(host, nullptr);

  // A paste: every key of it is there before the program looks.
  pty.Type("dl1\r");
  int arrived = 0;
  for (int i = 0; i < 500 && arrived < 4; ++i) {
    ASSERT_EQ(::ioctl(pty.terminal, FIONREAD, &arrived), 0);
    if (arrived < 4) ::usleep(10'000);
  }
  ASSERT_EQ(arrived, 4);
  time.waited = 0;
  InputRecord record;
  std::uint32_t count = 0;
  std::u16string taken;
  for (int i = 0; i < 8; ++i) {  // four presses and their releases
    host->Sleep(1);
    ASSERT_TRUE(host->ReadInput(host->InputHandle(), record, count));
    if (record.keyDown) taken.push_back(record.character);
  }
  EXPECT_EQ(taken, u"dl1\r");
  EXPECT_EQ(time.waited, 0);

  // With nothing queued the wait lasts its tick, as before.
  host->Sleep(1);
  EXPECT_GT(time.waited, 0);
}

TEST(PosixConsoleHostTest, TheTerminalIsTheConsoleWindow) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  auto host = pty.OpenAtTopLeft();
  ASSERT_NE(host, nullptr);
  host->SetTitle(u"Quorvane       ");
  EXPECT_EQ(host->FindWindowByTitle(u"Quorvane"), kNoWindow);
  const WindowHandle window = host->FindWindowByTitle(u"Quorvane       ");
  ASSERT_NE(window, kNoWindow);
  PixelRect rect;
  ASSERT_TRUE(host->GetWindowRect(window, rect));
  EXPECT_EQ(rect.right - rect.left, 20 * 8);
  EXPECT_EQ(rect.bottom - rect.top, 5 * 16);

  // Nothing is drawn while the window is locked; a new buffer size clears the terminal once.
  pty.Shown();
  ASSERT_TRUE(host->LockWindowUpdate(window));
  host->SetScreenBufferSize(host->ScreenHandle(), {20, 9});
  host->Sleep(0);
  EXPECT_EQ(pty.Shown(), "");
  host->LockWindowUpdate(kNoWindow);
  host->Sleep(0);
  const std::string shown = pty.Shown();
  EXPECT_NE(shown.find("\x1b]2;Quorvane       \a"), std::string::npos);
  EXPECT_NE(shown.find("\x1b[2J"), std::string::npos);
  host->Sleep(0);
  EXPECT_EQ(pty.Shown(), "");
}

TEST(PosixConsoleHostTest, TheWindowIsWhatTheTerminalShowsAndFollowsTheCursor) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  auto host = pty.OpenAtTopLeft();
  ASSERT_NE(host, nullptr);
  const ConsoleHandle screen = host->ScreenHandle();
  auto window = [&] { return host->Memory().WindowRectangle(screen); };

  // A 30 x 8 screen on the 20 x 5 terminal: the window is cut to the terminal.
  ASSERT_TRUE(host->SetScreenBufferSize(screen, {30, 8}));
  ASSERT_TRUE(host->SetWindowInfo(screen, true, {0, 0, 29, 7}));
  EXPECT_EQ(window(), (SmallRect{0, 0, 19, 4}));
  host->SetCursorPosition(screen, {22, 7});
  EXPECT_EQ(window(), (SmallRect{3, 3, 22, 7}));
  // Outside the buffer it fails as anywhere.
  EXPECT_FALSE(host->SetWindowInfo(screen, true, {0, 0, 30, 7}));

  // The terminal grows past the screen: all of it is shown, from the top-left, redrawn whole.
  pty.Shown();
  winsize size{};
  size.ws_col = 40;
  size.ws_row = 10;
  ASSERT_EQ(::ioctl(pty.master, TIOCSWINSZ, &size), 0);
  ::raise(SIGWINCH);
  host->Sleep(0);
  EXPECT_EQ(host->TerminalSize(), (Coord{40, 10}));
  EXPECT_EQ(window(), (SmallRect{0, 0, 29, 7}));
  EXPECT_NE(pty.Shown().find("\x1b[2J"), std::string::npos);

  // And shrinks again: the window keeps the cursor in view.
  size.ws_col = 10;
  size.ws_row = 4;
  ASSERT_EQ(::ioctl(pty.master, TIOCSWINSZ, &size), 0);
  ::raise(SIGWINCH);
  host->Sleep(0);
  EXPECT_EQ(window(), (SmallRect{13, 4, 22, 7}));
}

TEST(PosixConsoleHostTest, GivesTheTerminalBackAsItWas) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  termios before;
  ASSERT_EQ(::tcgetattr(pty.terminal, &before), 0);
  auto host = pty.OpenAtTopLeft();
  ASSERT_NE(host, nullptr);

  termios raw;
  ASSERT_EQ(::tcgetattr(pty.terminal, &raw), 0);
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (ICRNL | INLCR | IXON), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  EXPECT_EQ(raw.c_cc[VMIN], 0);

  // The program hides the cursor and moves it to the next row before it ends.
  pty.Shown();
  host->SetCursorInfo(host->ScreenHandle(), {25, false});
  host->SetCursorPosition(host->ScreenHandle(), {0, 1});
  host.reset();
  EXPECT_EQ(pty.Shown(), "\x1b[?25l\r\n\x1b[0m\x1b[?25h\x1b[23;0t");
  termios after;
  ASSERT_EQ(::tcgetattr(pty.terminal, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

bool Cooked(int fd) {
  termios modes;
  return ::tcgetattr(fd, &modes) == 0 && (modes.c_lflag & (ECHO | ICANON)) == (ECHO | ICANON);
}

// Runs body with a host on the pseudo-terminal, which is first made echoing and line by line
// as a shell leaves it, in a child process of its own process group (so that a stop is not
// discarded). The child ends with body's result unless a signal ends it first.
template <typename Body>
pid_t InChild(PseudoTerminal& pty, Body body) {
  termios modes;
  ::tcgetattr(pty.terminal, &modes);
  modes.c_lflag |= ECHO | ICANON | ISIG;
  ::tcsetattr(pty.terminal, TCSANOW, &modes);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    ::close(pty.master);
    pty.master = -1;
    auto host = pty.Open(50);
    ::_exit(host ? body(*host) : 3);
  }
  return child;
}

// Deeper and deeper until the stack runs out; the volatile depth keeps it from being folded.
int Recurse(volatile int* depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(*depth);
  *depth = *depth + 1;
  if (*depth < 0) return 0;
  return Recurse(depth) + frame[0];
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

TEST(PosixConsoleHostTest, ACrashGivesTheTerminalBackAndStillEndsByItsSignal) {
  struct Case {
    const char* what;
    int (*crash)();
    int signal;
  } cases[] = {
      // a fault the processor raises, not a signal sent
      {"trap",
       [] {
         __builtin_trap();
         return 0;
       },
       SIGILL},
      // the handler needs a stack of its own then
      {"stack overflow",
       [] {
         volatile int depth = 0;
         return Recurse(&depth);
       },
       SIGSEGV},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PseudoTerminal pty;
    ASSERT_TRUE(pty.Ready());
    const pid_t child = InChild(pty, [&](PosixConsoleHost& host) {
      host.SetCursorInfo(host.ScreenHandle(), {25, false});
      host.Sleep(0);
      return c.crash();
    });
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (kSanitized && c.signal == SIGSEGV) {
      EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);  // the sanitizer reports it
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    }
    const std::string shown = pty.Shown();
    EXPECT_TRUE(shown.ends_with("\x1b[0m\x1b[?25h\x1b[23;0t")) << shown;
    EXPECT_TRUE(Cooked(pty.terminal));
  }
}

TEST(PosixConsoleHostTest, AStopGivesTheTerminalBackAndContinuingRedrawsInRawMode) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  const pid_t child = InChild(pty, [&](PosixConsoleHost& host) {
    Write(host, host.ScreenHandle(), {0, 0}, u"dl");
    host.Sleep(0);
    ::raise(SIGTSTP);
    host.Sleep(0);
    return Cooked(pty.terminal) ? 4 : 0;
  });
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  const std::string beforeStop = pty.Shown();
  EXPECT_TRUE(beforeStop.ends_with("\x1b[0m\x1b[?25h\x1b[23;0t")) << beforeStop;
  EXPECT_TRUE(Cooked(pty.terminal));

  ::kill(child, SIGCONT);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string afterContinue = pty.Shown();
  EXPECT_TRUE(afterContinue.starts_with("\x1b[22;0t")) << afterContinue;
  EXPECT_NE(afterContinue.find("\x1b[2J"), std::string::npos) << afterContinue;
  EXPECT_NE(afterContinue.find("dl"), std::string::npos) << afterContinue;
}

TEST(PosixConsoleHostTest, ATerminalThatIsGoneEndsTheProgramAsAHangUpEvenWithSighupIgnored) {
  PseudoTerminal pty;
  ASSERT_TRUE(pty.Ready());
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = InChild(pty, [&](PosixConsoleHost& host) {
    ::signal(SIGHUP, SIG_IGN);
    ::write(ready[1], "r", 1);
    for (int i = 0; i < 1000; ++i)
      host.Sleep(10);
    return 5;  // still running after ten seconds
  });
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(pty.master);
  pty.master = -1;
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace quorvane::platform
