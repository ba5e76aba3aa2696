"""The Windows console host in a real terminal: console_probe.exe under Wine in a 60 x 25 tmux
pane, its screen read back with capture-pane -e.

QUORVANE_PROBE_COMMAND is the shell command line that starts the probe (such as
"wine build/mingw/console_probe.exe"); WINEPREFIX and WINEDEBUG pass through.

    QUORVANE_PROBE_COMMAND="wine build/mingw/console_probe.exe" \
        python3 tests/win32_console/console_probe_test.py -v
"""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_screen import Pane, require_command  # noqa: E402

COMMAND = os.environ.get("QUORVANE_PROBE_COMMAND", "")
READY_ROW = 10


def colours(cell):
    # Wine draws the console's default attribute, light grey on black, in the terminal's own
    # default colours, which capture-pane reports as none.
    return (7 if cell.fg is None else cell.fg, 0 if cell.bg is None else cell.bg)


def setUpModule():
    require_command("QUORVANE_PROBE_COMMAND")


class ConsoleProbe(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quorvane-probe-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.pane = Pane(self.dir)
        self.addCleanup(self.pane.close)
        self.pane.run(f"clear; {COMMAND}; echo rc=$?")
        self.pane.wait_for(lambda p: "ready" in p.lines(), what="the probe's screen")

    def test_screen_calls_show_in_the_terminal(self):
        lines = self.pane.lines()
        cells = self.pane.cells()
        with self.subTest("resize through the console's own window"):
            self.assertEqual(lines[0], "size 100x40 -> 60x25 window 0,0-59,24 ok=1")
            # Wine's console has no window under its title: only the fallback finds one.
            self.assertRegex(lines[4], r"^window by title [01] own 1$")
        with self.subTest("foreground and background colours"):
            self.assertEqual(lines[1], "0123456789ABCDEF")
            self.assertEqual([colours(cells[1][x]) for x in range(16)],
                             [(x, 0) for x in range(16)])
            self.assertEqual([colours(cells[2][x]) for x in range(16)],
                             [(15, x) for x in range(16)])
        with self.subTest("fills"):
            self.assertEqual(lines[3], " " * 5 + "x" * 10)
            self.assertEqual({colours(cells[3][x]) for x in range(5, 15)}, {(14, 1)})
            self.assertEqual(lines[5], "fill " + "#" * 12 + " 12")
        with self.subTest("scrolling a row up, with the fill cell behind it"):
            self.assertEqual(lines[6], "scrolled")
            self.assertEqual(lines[7], "." * 60)
            self.assertEqual({colours(c) for c in cells[7][:60]}, {(12, 0)})
        with self.subTest("a write past the right edge is clipped"):
            self.assertEqual(lines[8], "clip 57-59" + " " * 47 + "CLI")
        with self.subTest("title"):
            self.assertEqual(lines[9], "title Quorvane console probe")
            self.assertEqual(self.pane.title(), "Quorvane console probe")
        with self.subTest("hidden cursor"):
            self.assertFalse(self.pane.cursor_visible())

    def test_key_queue_gives_windows_key_records(self):
        # Esc alone needs a pause before the next key, or Wine reads the pair as Alt+key; Home
        # and End go in the xterm form Wine knows, not tmux's default one.
        steps = [
            (["a"], ["scan 1E char 0061 alt 0"]),
            (["Escape"], ["scan 01 char 0000 alt 0"]),
            (["F1"], ["scan 3B char 0000 alt 0"]),
            (["Up"], ["scan 48 char 0000 alt 0"]),
            (["-H", "1b", "5b", "48"], ["scan 47 char 0000 alt 0"]),
            (["-H", "1b", "5b", "46"], ["scan 4F char 0000 alt 0"]),
            (["BSpace"], ["scan 0E char 0008 alt 0"]),
            (["M-x"], ["scan 38 char 0000 alt 1", "scan 2D char 0078 alt 1"]),
            (["C-c"], []),  # to the control handler, never into the queue
            (["Enter"], ["scan 1C char 000D alt 0", "done"]),
        ]
        expected = []
        for keys, rows in steps:
            self.pane.keys(*keys)
            expected += rows
            want = list(expected)
            if rows:
                self.pane.wait_for(
                    lambda p: p.lines()[READY_ROW + 1:READY_ROW + 1 + len(want)] == want,
                    what=f"the records of {keys}")
        self.pane.keys("x")
        self.pane.wait_text("rc=0")


if __name__ == "__main__":
    unittest.main(verbosity=2)
