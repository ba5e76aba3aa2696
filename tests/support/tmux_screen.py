"""A terminal program in a real terminal emulator (tmux), driven like a person would drive it.

Each Pane runs an interactive shell in its own tmux server (a private socket), so tests never
share state. Screens are read with capture-pane -e and parsed into cells with colours, so a test
can say "this text in light green at row 0". Waiting is always polling for an expected screen,
never a fixed sleep.
"""

import os
import re
import shlex
import shutil
import subprocess
import time
import uuid

# SGR colour numbers to the console's colour numbers (bits 1 blue, 2 green, 4 red, 8 bright).
_SGR_TO_CONSOLE = {0: 0, 1: 4, 2: 2, 3: 6, 4: 1, 5: 5, 6: 3, 7: 7}
_SGR_RE = re.compile(r"\x1b\[([0-9;:]*)m")


class Cell:
    __slots__ = ("char", "fg", "bg")

    def __init__(self, char, fg, bg):
        self.char, self.fg, self.bg = char, fg, bg

    def __repr__(self):
        return f"Cell({self.char!r}, fg={self.fg}, bg={self.bg})"


def _apply_sgr(params, fg, bg):
    """Folds one SGR parameter list into (fg, bg); None means the terminal's default."""
    numbers = [int(p) if p else 0 for p in re.split(r"[;:]", params)] if params else [0]
    i = 0
    while i < len(numbers):
        n = numbers[i]
        if n == 0:
            fg = bg = None
        elif 30 <= n <= 37:
            fg = _SGR_TO_CONSOLE[n - 30]
        elif 90 <= n <= 97:
            fg = _SGR_TO_CONSOLE[n - 90] + 8
        elif n == 39:
            fg = None
        elif 40 <= n <= 47:
            bg = _SGR_TO_CONSOLE[n - 40]
        elif 100 <= n <= 107:
            bg = _SGR_TO_CONSOLE[n - 100] + 8
        elif n == 49:
            bg = None
        elif n in (38, 48) and i + 2 < len(numbers) and numbers[i + 1] == 5:
            index = numbers[i + 2]
            value = None
            if index < 8:
                value = _SGR_TO_CONSOLE[index]
            elif index < 16:
                value = _SGR_TO_CONSOLE[index - 8] + 8
            if n == 38:
                fg = value
            else:
                bg = value
            i += 2
        i += 1
    return fg, bg


def parse_capture(text):
    """capture-pane -p -e output to rows of Cells."""
    rows = []
    fg = bg = None  # tmux carries the attributes on from one captured line to the next
    for line in text.split("\n"):
        cells = []
        pos = 0
        for match in _SGR_RE.finditer(line):
            for ch in line[pos:match.start()]:
                cells.append(Cell(ch, fg, bg))
            fg, bg = _apply_sgr(match.group(1), fg, bg)
            pos = match.end()
        for ch in line[pos:]:
            cells.append(Cell(ch, fg, bg))
        rows.append(cells)
    return rows


class Pane:
    """One tmux server with one pane of the given size, running an interactive shell."""

    def __init__(self, workdir, width=60, height=25, env=None):
        self.socket = "qv-" + uuid.uuid4().hex[:12]
        self.target = "qv:0.0"
        self.width, self.height = width, height
        shell_env = dict(os.environ)
        shell_env.update(env or {})
        shell_env["PS1"] = "$ "
        shell_env["TERM"] = "xterm-256color"
        self._tmux("-f", "/dev/null", "new-session", "-d", "-s", "qv", "-x", str(width),
                   "-y", str(height), "-c", workdir,
                   "env PS1='$ ' bash --norc --noprofile", env=shell_env)
        self._tmux("set-option", "-g", "status", "off")
        self._tmux("set-option", "-g", "allow-rename", "off")
        self._tmux("set-option", "-g", "escape-time", "0")
        self._tmux("resize-window", "-t", "qv", "-x", str(width), "-y", str(height))
        self.wait_for(lambda s: s.text().rstrip().endswith("$"), what="the shell prompt")

    def _tmux(self, *args, env=None):
        return subprocess.run(["tmux", "-L", self.socket, *args], check=True,
                              capture_output=True, text=True, env=env).stdout

    def resize(self, width, height):
        """Resizes the terminal, as a user drags its window's edge."""
        self._tmux("resize-window", "-t", "qv", "-x", str(width), "-y", str(height))
        self.width, self.height = width, height

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)

    def kill_pane(self):
        """Closes the pane under what runs in it, as closing a terminal window does."""
        self._tmux("kill-pane", "-t", self.target)

    # --- typing ----------------------------------------------------------------------------
    def type(self, text):
        """Types literal text."""
        self._tmux("send-keys", "-t", self.target, "-l", text)

    def keys(self, *names):
        """Presses named keys (Enter, BSpace, Up, F1, C-c, Escape, ...)."""
        self._tmux("send-keys", "-t", self.target, *names)

    def paste(self, text):
        """Pastes text in one burst, as a terminal does, line ends as they are."""
        self._tmux("set-buffer", "--", text)
        self._tmux("paste-buffer", "-r", "-d", "-t", self.target)

    def run(self, command_line):
        """Starts a command line at the shell prompt."""
        self.type(command_line)
        self.keys("Enter")

    # --- reading ---------------------------------------------------------------------------
    def lines(self):
        out = self._tmux("capture-pane", "-p", "-t", self.target)
        rows = out.split("\n")[: self.height]
        return [r.rstrip() for r in rows] + [""] * (self.height - len(rows))

    def text(self):
        return "\n".join(self.lines())

    def cells(self):
        return parse_capture(self._tmux("capture-pane", "-p", "-e", "-t", self.target))

    def cell(self, x, y):
        rows = self.cells()
        if y < len(rows) and x < len(rows[y]):
            return rows[y][x]
        return Cell(" ", None, None)

    def info(self, fmt):
        return self._tmux("display-message", "-p", "-t", self.target, fmt).rstrip("\n")

    def cursor(self):
        x, y = self.info("#{cursor_x} #{cursor_y}").split()
        return int(x), int(y)

    def cursor_visible(self):
        return self.info("#{cursor_flag}") == "1"

    def title(self):
        return self.info("#{pane_title}")

    # --- waiting ---------------------------------------------------------------------------
    def wait_for(self, predicate, timeout=None, what="the expected screen"):
        timeout = timeout or float(os.environ.get("QUORVANE_E2E_TIMEOUT", "10"))
        deadline = time.monotonic() + timeout
        while True:
            try:
                if predicate(self):
                    return
            except (IndexError, ValueError):
                pass
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}; screen:\n{self.text()}")
            time.sleep(0.02)

    def wait_text(self, needle, **kw):
        self.wait_for(lambda s: needle in s.text(), what=repr(needle), **kw)


def require_command(variable):
    """The shell command line in the environment variable, which must name a program that
    exists: a suite with nothing to run fails rather than skipping every case."""
    command = os.environ.get(variable, "")
    if not command:
        raise RuntimeError(f"{variable} is not set: there is no program to test")
    words = shlex.split(command)
    if not os.path.isfile(words[-1]):
        raise RuntimeError(f"{variable} names {words[-1]}, which does not exist (not built?)")
    if len(words) > 1 and shutil.which(words[0]) is None:
        raise RuntimeError(f"{variable} runs {words[0]}, which is not installed")
    return command


def shell_quote(args):
    return " ".join(shlex.quote(a) for a in args)
