"""End-to-end tests: the built program in a real terminal, typed at and read back.

The program to run is given by QUORVANE_E2E_COMMAND (a shell command line, such as the path of
the native build or "wine path/quorvane.exe"). QUORVANE_E2E_WINE=1 marks a run under Wine,
where a few cases cannot hold and are skipped with the reason.

    QUORVANE_E2E_COMMAND=build/default/quorvane python3 tests/e2e/e2e_test.py -v
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_screen import Pane, require_command  # noqa: E402

COMMAND = os.environ.get("QUORVANE_E2E_COMMAND", "")
UNDER_WINE = os.environ.get("QUORVANE_E2E_WINE") == "1"
# A sanitizer build reports a processor fault itself and then aborts, so such a signal ends the
# program by SIGABRT there; the terminal must come back all the same.
SANITIZED = os.environ.get("QUORVANE_E2E_SANITIZED") == "1"
BANNER = "Quorvane By Dorvel Pemberk QX0ZZQ v20201216"
PROMPT = "Enter prefix: "
EXIT_CODE_LINE = re.compile(r"rc=(\d+)")
WHITE, LIGHT_GREEN, LIGHT_GREY, BLACK = 15, 10, 7, 0

FIXTURE_LINES = [
    "Prefix\tEntity\tDXCC\tCont\tCQ\tITU\tUTC\tPrefixes",
    "DL\tGermany\t230\tEU\t14\t28\t-1.0\tDL DA DB DC DD DE DF DG DH DI DJ DK DM DN DO DP DQ DR",
    'K\t"United States"\t291\tNA\t5\t8\t5.0\tK W N AA',
    "VK\tAustralia\t150\tOC\t30\t59\t-10.0\tVK AX VH VI VJ VL VM VN VZ",
    "VK9L\tLord Howe Island\t147\tOC\t30\t60\t-10.5\tVK9L",
    "VK9N\tNorfolk Island\t189\tOC\t32\t60\t-11.5\tVK9N",
] + [f"ZX{i}\tZed {i}\t{900 + i}\tAF\t1\t1\t0.0\tZX" for i in range(1, 31)]

GERMANY = "Germany (DL DA DB DC DD DE DF DG DH DI...)"
UNITED_STATES = "United States (K W N AA)"


def setUpModule():
    require_command("QUORVANE_E2E_COMMAND")


class QuorvaneE2E(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quorvane-e2e-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        with open(os.path.join(self.dir, "Prefix.txt"), "wb") as f:
            f.write("\r\n".join(FIXTURE_LINES).encode("cp1252") + b"\r\n")
        self.pane = Pane(self.dir)
        self.addCleanup(self.pane.close)

    # --- helpers ---------------------------------------------------------------------------
    def start(self, args=""):
        self.pane.run(f"{COMMAND} {args}".rstrip())
        self.wait_prompt(0)

    def wait_prompt(self, row):
        self.pane.wait_for(lambda p: p.lines()[row] == PROMPT.rstrip()
                           and p.cursor() == (len(PROMPT), row),
                           what=f"the prompt on row {row}")

    def enter(self, text):
        self.pane.type(text)
        self.pane.keys("Enter")

    def assert_row(self, row, text, fg):
        line = self.pane.lines()[row]
        self.assertEqual(line, text)
        for x in range(len(text)):
            cell = self.pane.cell(x, row)
            cell_fg = cell.fg
            if UNDER_WINE and cell_fg is None:
                # Wine draws the console's default attribute, light grey on black, in the
                # terminal's own default colours.
                cell_fg = LIGHT_GREY
            self.assertEqual((cell_fg, cell.bg or BLACK), (fg, BLACK), f"cell ({x}, {row})")

    def end_and_exit_code(self):
        """Ends the program with an empty entry and gives its exit code."""
        self.pane.keys("Enter")
        return self.shell_exit_code()

    def shell_exit_code(self):
        self.pane.wait_for(lambda p: p.lines()[p.cursor()[1]].startswith("$"),
                           what="the shell prompt after the program")
        self.pane.type('echo "rc=$?"')
        self.pane.keys("Enter")
        # The typed command line shows "rc=" at once; only the shell's answer fills a line
        # with "rc=" and digits alone.
        self.pane.wait_for(lambda p: any(EXIT_CODE_LINE.fullmatch(line) for line in p.lines()),
                           what="the exit code line")
        for line in self.pane.lines():
            match = EXIT_CODE_LINE.fullmatch(line)
            if match:
                return int(match.group(1))
        self.fail("no exit code")

    # --- cases -----------------------------------------------------------------------------
    def test_first_screen(self):
        self.start()
        lines = self.pane.lines()
        self.assertTrue(all(line == "" for line in lines[1:]), lines)
        self.assert_row(0, PROMPT.rstrip(), LIGHT_GREEN)
        self.pane.wait_for(lambda p: p.title() == BANNER, what="the banner title")
        self.assertTrue(self.pane.cursor_visible())

    def test_lower_case_call_shows_its_entity_then_the_prompt(self):
        self.start()
        self.pane.type("dl1abc")
        self.pane.wait_for(lambda p: p.lines()[0] == PROMPT + "dl1abc")
        self.assertEqual(self.pane.cell(len(PROMPT), 0).fg, LIGHT_GREEN)
        self.pane.keys("Enter")
        self.wait_prompt(1)
        self.assert_row(0, GERMANY, WHITE)
        self.assertTrue(all(line == "" for line in self.pane.lines()[2:]))

    def test_several_entities_in_entry_order(self):
        self.start()
        self.enter("VK")
        self.wait_prompt(3)
        self.assertEqual(self.pane.lines()[:3], [
            "Australia (VK AX VH VI VJ VL VM VN VZ)",
            "Lord Howe Island (VK9L)",
            "Norfolk Island (VK9N)",
        ])
        self.enter("vk9")
        self.wait_prompt(2)
        self.assertEqual(self.pane.lines()[:2], ["Lord Howe Island (VK9L)", "Norfolk Island (VK9N)"])

    def test_not_found_line_with_the_prompt_below(self):
        self.start()
        self.enter("QQ9")
        self.wait_prompt(1)
        self.assert_row(0, "Q Prefix not found.", WHITE)

    def test_more_results_than_rows_scroll_the_first_ones_away(self):
        self.start()
        self.enter("zx")
        self.wait_prompt(24)
        lines = self.pane.lines()
        self.assertEqual(lines[23], "Zed 30 (ZX)")
        self.assertEqual(lines[0], "Zed 7 (ZX)")
        self.assertNotIn("Zed 1 (ZX)", lines)

    @unittest.skipIf(UNDER_WINE, "Wine's console keeps its own size in a smaller terminal")
    def test_small_terminal_keeps_the_prompt_and_the_typed_text_in_view(self):
        self.pane.close()
        self.pane = Pane(self.dir, width=40, height=20)
        self.addCleanup(self.pane.close)
        self.start()
        self.enter("zx")  # 30 results: the prompt ends on the screen's last row, 24
        self.wait_prompt(19)
        self.assertEqual(self.pane.lines()[18], "Zed 30 (ZX)")
        self.pane.type("dl")
        self.pane.wait_for(lambda p: p.lines()[19] == PROMPT + "dl" and p.cursor() == (16, 19),
                           what="the typed text on the last row")
        self.pane.keys("Enter")
        self.wait_prompt(1)
        self.assertEqual(self.pane.lines()[0], GERMANY[:40])
        # Leaving after a long answer: the shell's prompt comes on a line of its own.
        self.enter("zx")
        self.wait_prompt(19)
        self.pane.keys("Enter")
        self.pane.wait_for(lambda p: p.lines()[18:] == [PROMPT.rstrip(), "$"],
                           what="the shell's prompt below the last entry")
        self.assertEqual(self.shell_exit_code(), 0)

    @unittest.skipIf(UNDER_WINE, "Wine's console keeps its own size when the terminal changes")
    def test_resized_terminal_is_redrawn_whole(self):
        self.start()
        self.enter("dl")
        self.wait_prompt(1)
        self.pane.type("zx")
        self.pane.resize(40, 20)
        # Cut at the terminal's edge, not wrapped onto the prompt's row.
        self.pane.wait_for(lambda p: p.lines()[:2] == [GERMANY[:40], PROMPT + "zx"]
                           and p.cursor() == (16, 1), what="the screen redrawn at 40 x 20")
        self.pane.keys("Enter")
        self.wait_prompt(19)
        self.pane.resize(60, 25)
        expected = [f"Zed {i} (ZX)" for i in range(7, 31)] + [PROMPT.rstrip()]
        self.pane.wait_for(lambda p: p.lines() == expected and p.cursor() == (len(PROMPT), 24),
                           what="the screen redrawn at 60 x 25")
        self.enter("dl")
        self.wait_prompt(1)
        self.assertEqual(self.pane.lines()[0], GERMANY)

    def test_first_item_rules(self):
        self.start()
        self.enter("  dl , xyz")
        self.wait_prompt(1)
        self.assertEqual(self.pane.lines()[0], GERMANY)
        self.enter('"k w')  # an open quote keeps the space: searched as 'K W', found at 'K'
        self.wait_prompt(1)
        self.assertEqual(self.pane.lines()[0], UNITED_STATES)

    def test_backspace_edits_the_line(self):
        self.start()
        self.pane.type("w1x")
        self.pane.keys("BSpace", "BSpace", "BSpace")
        self.pane.wait_for(lambda p: p.lines()[0] == PROMPT.rstrip() and p.cursor() == (14, 0))
        self.pane.keys("BSpace")  # on the empty line: nothing happens
        self.enter("dl")
        self.wait_prompt(1)
        self.assertEqual(self.pane.lines()[0], GERMANY)

    def test_keys_that_do_not_edit_are_ignored(self):
        self.start()
        self.pane.type("d")
        ignored = ["Up", "Down", "Left", "Right", "Home", "End", "F1", "F12", "Tab", "DC", "IC"]
        if not UNDER_WINE:  # under Wine Ctrl+C goes to the control handler, not the queue
            ignored.append("C-c")
        # Esc goes in front of an arrow: a terminal cannot tell Esc from the start of the next
        # key's sequence without a pause, and either reading of the pair must be ignored.
        ignored += ["Escape", "Up"]
        for key in ignored:
            self.pane.keys(key)
        self.pane.type("l")
        self.pane.wait_for(lambda p: p.lines()[0] == PROMPT + "dl", what="'dl' after the keys")
        self.pane.keys("Enter")
        self.wait_prompt(1)
        self.assertEqual(self.pane.lines()[0], GERMANY)

    @unittest.skipIf(UNDER_WINE, "Ctrl+C reaches the control handler under Wine, not the keys")
    def test_ctrl_c_neither_ends_the_program_nor_types(self):
        self.start()
        self.pane.keys("C-c", "C-\\", "C-z")
        self.enter("k")
        self.wait_prompt(1)
        self.assertEqual(self.pane.lines()[0], UNITED_STATES)

    def test_ctrl_j_is_ignored(self):
        self.start()
        self.pane.type("dl")
        self.pane.keys("C-j")
        self.pane.type("x")
        self.pane.wait_for(lambda p: p.lines()[0] == PROMPT + "dlx", what="'dlx' after Ctrl+J")
        self.pane.keys("BSpace", "Enter")
        self.wait_prompt(1)
        self.assertEqual(self.pane.lines()[0], GERMANY)

    def test_pasted_lines_are_answered_and_cr_lf_is_one_enter(self):
        self.start()
        self.pane.paste("dl, x\r\nvk9\r\n")
        self.wait_prompt(2)
        self.assertEqual(self.pane.lines()[:3],
                         ["Lord Howe Island (VK9L)", "Norfolk Island (VK9N)", PROMPT.rstrip()])

    def test_a_long_paste_is_answered(self):
        self.start()
        self.pane.paste("dl," + "x" * 996 + "\r")  # 1,000 characters with the Enter
        self.wait_prompt(1)
        self.assertEqual(self.pane.lines()[0], GERMANY)

    def test_arguments_change_nothing(self):
        self.start("--help x Prefix.txt")
        self.enter("dl")
        self.wait_prompt(1)
        self.assertEqual(self.pane.lines()[0], GERMANY)

    def test_empty_entry_ends_with_exit_code_0_and_the_terminal_usable(self):
        title_before = self.pane.title()
        self.start()
        self.pane.wait_for(lambda p: p.title() == BANNER, what="the banner title")
        self.assertEqual(self.end_and_exit_code(), 0)
        # The terminal's own title comes back; a Windows console keeps the program's caption.
        if not UNDER_WINE:
            self.assertEqual(self.pane.title(), title_before)
        # echo and line editing are back: the shell sees what is typed and erases it
        self.pane.type("echo abx")
        self.pane.keys("BSpace")
        self.pane.type("c")
        self.pane.keys("Enter")
        self.pane.wait_for(lambda p: "abc" in p.lines(), what="the shell's answer")
        # The Windows build leaves the cursor hidden, as a Windows console keeps it after the
        # program; Wine passes that on to the terminal. The terminal backend gives it back.
        if not UNDER_WINE:
            self.assertTrue(self.pane.cursor_visible())

    def test_with_standard_output_redirected_the_screen_goes_to_standard_error(self):
        self.start("> stdout.txt")
        self.enter("dl")
        self.wait_prompt(1)
        self.assert_row(0, GERMANY, WHITE)
        self.assertEqual(self.end_and_exit_code(), 0)
        with open(os.path.join(self.dir, "stdout.txt"), "rb") as f:
            self.assertEqual(f.read(), b"")

    def test_missing_data_file_reports_53_where_the_cursor_stood(self):
        os.remove(os.path.join(self.dir, "Prefix.txt"))
        title_before = self.pane.title()
        self.pane.run("echo before")
        self.pane.wait_text("before")
        self.pane.run(COMMAND)
        self.pane.wait_for(lambda p: " 53  File not found" in p.lines(), what="the error line")
        lines = self.pane.lines()
        row = lines.index(" 53  File not found")
        # written where the cursor stood, below the command line, with what was there kept
        self.assertIn("before", lines[:row])
        self.assertTrue(lines[row - 1].endswith(COMMAND[-10:]), lines)
        self.assert_row(row, " 53  File not found", LIGHT_GREY)
        self.pane.keys("x")  # any key ends the wait
        self.assertEqual(self.shell_exit_code(), 0)
        self.assertEqual(self.pane.title(), title_before)


    # --- signals and a vanishing terminal (the terminal backend only) ------------------------
    def program_pid(self):
        """The pid of the program started in the pane, found below the pane's shell."""
        name = os.path.basename(COMMAND.split()[0])[:15]
        parents = {int(self.pane.info("#{pane_pid}"))}
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            children = {}
            for entry in os.listdir("/proc"):
                if not entry.isdigit():
                    continue
                try:
                    with open(f"/proc/{entry}/stat") as f:
                        stat = f.read()
                except OSError:
                    continue
                comm = stat[stat.index("(") + 1:stat.rindex(")")]
                ppid = int(stat[stat.rindex(")") + 2:].split()[1])
                children[int(entry)] = (comm, ppid)
            for _ in range(4):  # the shell, a script's shell, the program
                for pid, (comm, ppid) in children.items():
                    if ppid in parents:
                        if comm == name:
                            return pid
                        parents.add(pid)
            time.sleep(0.02)
        self.fail(f"no process {name} below the pane's shell")

    def terminal_modes(self):
        """The local modes the script in the pane found after the program, as stty names them."""
        path = os.path.join(self.dir, "modes.txt")
        self.pane.wait_for(lambda p: os.path.exists(path), what="stty's report")
        with open(path) as f:
            words = set(f.read().replace(";", " ").split())
        os.remove(path)
        return words

    @unittest.skipIf(UNDER_WINE, "a terminal-backend case: Wine's console has no signals")
    def test_ending_signals_give_the_terminal_back_and_end_with_the_signal(self):
        # From a script, as a shell script starting the program would: an interactive shell
        # would repair the terminal itself after a job ends by a signal, hiding the fault.
        with open(os.path.join(self.dir, "run.sh"), "w") as f:
            f.write('"$@"\necho "rc=$?"\nstty -a >modes.txt.part && mv modes.txt.part modes.txt\n')
        self.pane.run("ulimit -c 0")
        endings = [signal.SIGHUP, signal.SIGINT, signal.SIGQUIT, signal.SIGILL, signal.SIGTRAP,
                   signal.SIGABRT, signal.SIGBUS, signal.SIGFPE, signal.SIGUSR1, signal.SIGSEGV,
                   signal.SIGUSR2, signal.SIGPIPE, signal.SIGALRM, signal.SIGTERM, signal.SIGXCPU,
                   signal.SIGXFSZ, signal.SIGVTALRM, signal.SIGPROF, signal.SIGSYS, signal.SIGIO,
                   signal.SIGPWR, signal.SIGRTMIN]
        for sig in endings:
            with self.subTest(signal=sig.name):
                self.pane.run("clear")
                self.pane.run(f"sh ./run.sh {COMMAND}")
                self.wait_prompt(0)
                self.pane.type("dl")
                self.pane.wait_for(lambda p: p.lines()[0] == PROMPT + "dl", what="'dl' typed")
                os.kill(self.program_pid(), sig)
                modes = self.terminal_modes()
                rc_row = next(row for row, line in enumerate(self.pane.lines()) if "rc=" in line)
                rc_line = self.pane.lines()[rc_row]
                faults = {signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE}
                if SANITIZED and sig in faults:
                    self.assertRegex(rc_line, rf"rc=({128 + sig}|{128 + signal.SIGABRT}|1)\b")
                else:
                    self.assertIn(f"rc={128 + sig}", rc_line)
                wanted = {"echo", "icanon", "isig", "iexten"}
                self.assertTrue(wanted <= modes, [m for m in modes if m.lstrip("-") in wanted])
                self.assertTrue(self.pane.cursor_visible())
                # what comes after the program is in the terminal's own colours again
                x = rc_line.index("rc=")
                self.assertEqual((self.pane.cell(x, rc_row).fg, self.pane.cell(x, rc_row).bg),
                                 (None, None))

    @unittest.skipIf(UNDER_WINE, "a terminal-backend case: Wine's console has no signals")
    def test_stop_and_continue_keeps_the_half_typed_entry_and_redraws(self):
        self.start()
        self.pane.type("dl1")
        self.pane.wait_for(lambda p: p.lines()[0] == PROMPT + "dl1", what="'dl1' typed")
        os.kill(self.program_pid(), signal.SIGTSTP)
        self.pane.wait_text("Stopped")
        self.assertTrue(self.pane.cursor_visible())
        self.pane.run("fg")
        self.wait_prompt_text(PROMPT + "dl1")
        self.assertTrue(all(line == "" for line in self.pane.lines()[1:]), self.pane.lines())
        self.assert_row(0, PROMPT + "dl1", LIGHT_GREEN)
        self.pane.type("abc")
        self.pane.keys("Enter")
        self.wait_prompt(1)
        self.assertEqual(self.pane.lines()[0], GERMANY)
        self.assertEqual(self.end_and_exit_code(), 0)

    def wait_prompt_text(self, text):
        self.pane.wait_for(lambda p: p.lines()[0] == text and p.cursor() == (len(text), 0),
                           what=repr(text) + " on row 0 with the cursor after it")

    @unittest.skipIf(UNDER_WINE, "a terminal-backend case: Wine's console has no signals")
    def test_closing_the_terminal_ends_the_program_even_with_sighup_ignored(self):
        self.pane.run(f"trap '' HUP; {COMMAND}")
        self.wait_prompt(0)
        pid = self.program_pid()
        self.pane.keys("d")
        closed = time.monotonic()
        self.pane.kill_pane()
        while time.monotonic() - closed < 1.0 and process_alive(pid):
            time.sleep(0.01)
        self.assertFalse(process_alive(pid), "the program outlived its terminal by a second")


def process_alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().split(")")[-1].split()[0] != "Z"
    except OSError:
        return False

class NoTerminal(unittest.TestCase):
    @unittest.skipIf(UNDER_WINE, "Wine always gives a program a console of its own")
    def test_without_a_terminal_says_so_and_ends_with_255(self):
        with tempfile.TemporaryDirectory() as folder:
            # A new session has no controlling terminal, and no standard stream is one.
            result = subprocess.run(COMMAND, shell=True, cwd=folder, start_new_session=True,
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE, text=True, timeout=30)
        self.assertEqual(result.returncode, 255)
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertIn("terminal", lines[0])


if __name__ == "__main__":
    unittest.main(verbosity=2)
