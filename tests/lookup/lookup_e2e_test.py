"""End-to-end tests of quorvane-lookup: its lines for a table of entries equal what the
interactive program shows for the same entries (both driven on the same data), and its errors.

QUORVANE_LOOKUP_COMMAND is the lookup's command line and QUORVANE_E2E_COMMAND the interactive
program's, each a shell command line (such as "wine path/quorvane-lookup.exe");
QUORVANE_E2E_WINE=1 marks a run under Wine, where lines end with CR LF and the texts are in the
ANSI code page.

    QUORVANE_LOOKUP_COMMAND=build/default/quorvane-lookup \
    QUORVANE_E2E_COMMAND=build/default/quorvane python3 tests/lookup/lookup_e2e_test.py -v
"""

import os
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_screen import Pane, require_command  # noqa: E402

LOOKUP = shlex.split(os.environ.get("QUORVANE_LOOKUP_COMMAND", ""))
DIALOGUE = os.environ.get("QUORVANE_E2E_COMMAND", "")
UNDER_WINE = os.environ.get("QUORVANE_E2E_WINE") == "1"
ENCODING = "cp1252" if UNDER_WINE else "utf-8"
PROMPT = "Enter prefix:"
COLUMNS = 60


def setUpModule():
    # Both programs must be there: a suite with nothing to run fails rather than skipping.
    require_command("QUORVANE_LOOKUP_COMMAND")
    require_command("QUORVANE_E2E_COMMAND")

# Names with bytes beyond ASCII, a quoted name, lists of 29 and 30 characters (whole, and cut
# with "..."), a name long enough to wrap, an entity without prefixes, one prefix shared by two
# entities.
FIXTURE_LINES = [
    "Prefix\tEntity\tDXCC\tCont\tCQ\tITU\tUTC\tPrefixes",
    "DL\tFed. Rep. of Germany\t230\tEU\t14\t28\t-1.0\tDA DB DC DD DE DF DG DH DI DJ DK DL DM",
    'K\t"United States"\t291\tNA\t5\t8\t5.0\tK W N AA',
    "OH0\t\u00c5land Islands\t5\tEU\t15\t18\t-2.0\tOH0 OJ0",
    "HB0\tLiechtenstein \u2013 F\u00fcrstentum\t251\tEU\t14\t28\t-1.0\tHB0 HB3Y",
    "VK9L\tLord Howe Island\t147\tOC\t30\t60\t-10.5\tVK9L",
    "VK9N\tNorfolk Island\t189\tOC\t32\t60\t-11.5\tVK9N",
    "T29\tTwenty-nine characters\t1\tOC\t1\t1\t0\tT2A T2B T2C T2D T2E T2F T2G T2",
    "T30\tThirty characters\t1\tOC\t1\t1\t0\tT3A T3B T3C T3D T3E T3F T3G T3X",
    "LONG\tThe Sovereign Military Order of the Hospital of Saint John\t246\tEU\t15\t28\t-1.0"
    "\t1A0 1A1 1A2 1A3 1A4 1A5 1A6 1A7 1A8 1A9",
    "X\tNo prefixes at all\t0\tEU\t1\t1\t0\t",
    "VK\tAustralia\t150\tOC\t30\t59\t-10.0\tVK AX VH VI VJ VL VM VN VZ VK9",
]

# Entries as typed; none of them is empty, which would end the dialogue.
ENTRIES = [
    "dl1abc", "vk9", "VK9X", "  dl , xyz", '"k w', '"vk9n" dl', "qq9", "oj0abc", "hb0",
    "t2", "t3", "1a", "w1aw/4", "vk", "k", "\u00e51", "x", "9",
]
# Entries with control keys, typed as those bytes: the line editor drops Tab and Ctrl+A and
# erases with Ctrl+H, and so must the lookup reading the same bytes on standard input.
CONTROL_ENTRIES = ["\tdl", "vk9x\b\bn", "q\x01q9"]


def lookup(args, cwd, stdin=None, stdout=subprocess.PIPE, env=None):
    return subprocess.run(LOOKUP + args, cwd=cwd, input=stdin, stdout=stdout,
                          stderr=subprocess.PIPE, timeout=120, env=env)


def text(data):
    return data.decode(ENCODING).replace("\r\n", "\n")


class LookupE2E(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quorvane-lookup-e2e-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        with open(os.path.join(self.dir, "Prefix.txt"), "wb") as f:
            f.write("\r\n".join(FIXTURE_LINES).encode("cp1252") + b"\r\n")

    def answers(self, entries):
        """The lookup's lines for each entry, from one run with the entries as arguments."""
        run = lookup(["--"] + entries, self.dir)
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        found = {entry: [] for entry in entries}
        for line in text(run.stdout).split("\n")[:-1]:
            entry, _, rest = line.partition("\t")
            found[entry].append(rest)
        return found

    def answer_from_input(self, entry):
        """The lookup's lines for one line of standard input, without the entry's column."""
        run = lookup([], self.dir, stdin=entry.encode(ENCODING) + b"\n")
        self.assertEqual((run.returncode, run.stderr), (0, b""))
        lines = text(run.stdout).split("\n")[:-1]
        self.assertTrue(all(line.count("\t") == 1 for line in lines), lines)
        return [line.partition("\t")[2] for line in lines]

    def test_lines_equal_what_the_dialogue_shows(self):
        answers = self.answers(ENTRIES)
        for entry in CONTROL_ENTRIES:
            answers[entry] = self.answer_from_input(entry)
        pane = Pane(self.dir, width=COLUMNS, height=25)
        self.addCleanup(pane.close)
        pane.run(DIALOGUE)
        for entry in ENTRIES + CONTROL_ENTRIES:
            # Each answer starts on a cleared screen; the new prompt, alone on its row and with
            # the cursor after it, marks its end.
            pane.wait_for(lambda p: p.cursor() == (len(PROMPT) + 1, p.cursor()[1])
                          and p.lines()[p.cursor()[1]] == PROMPT, what="a prompt")
            pane.type(entry)
            pane.keys("Enter")
            pane.wait_for(lambda p: p.lines()[p.cursor()[1]] == PROMPT
                          and p.cursor()[0] == len(PROMPT) + 1
                          and not p.lines()[0].startswith(PROMPT + " "),
                          what=f"the answer to {entry!r}")
            row = pane.cursor()[1]
            shown = pane.lines()[:row]
            expected = []
            for line in answers[entry]:
                expected += [line[i:i + COLUMNS].rstrip() for i in range(0, len(line), COLUMNS)]
            self.assertEqual(shown, expected, entry)

    def test_standard_input_answers_as_the_arguments_do(self):
        entries = ["dl1abc", "", "  , dl", "vk9", '"k w', "oj0"]
        run = lookup([], self.dir, stdin="\r\n".join(entries).encode(ENCODING) + b"\n")
        self.assertEqual(run.returncode, 0)
        by_arguments = lookup(["--"] + entries, self.dir)
        self.assertEqual(run.stdout, by_arguments.stdout)
        self.assertNotIn(b"  , dl", run.stdout)

    def test_fields_of_each_matching_entity(self):
        run = lookup(["--fields", "oj0", "qq"], self.dir)
        self.assertEqual(text(run.stdout),
                         "oj0\tOH0\t\u00c5land Islands\t5\tEU\t15\t18\t-2.0\tOH0 OJ0\n"
                         "qq\tQ Prefix not found.\n")

    def test_data_named_elsewhere(self):
        other = tempfile.mkdtemp(prefix="quorvane-lookup-e2e-")
        self.addCleanup(shutil.rmtree, other, True)
        run = lookup(["--data", os.path.join(self.dir, "Prefix.txt"), "vk9l"], other)
        self.assertEqual(text(run.stdout), "vk9l\tLord Howe Island (VK9L)\n")

    def test_errors_and_exit_codes(self):
        empty = tempfile.mkdtemp(prefix="quorvane-lookup-e2e-")
        self.addCleanup(shutil.rmtree, empty, True)
        # The search path made empty on purpose: a build tree has no installed data beside
        # its executable, and the user's data folder is pointed at the empty folder too.
        missing = lookup(["dl"], empty, env=dict(os.environ, XDG_DATA_HOME=empty))
        self.assertEqual((missing.returncode, text(missing.stderr), missing.stdout),
                         (1, "quorvane-lookup: Prefix.txt: 53 File not found\n", b""))
        bad = lookup(["--bogus", "dl"], self.dir)
        self.assertEqual((bad.returncode, bad.stdout), (2, b""))
        self.assertIn("Usage: quorvane-lookup", text(bad.stderr))
        helped = lookup(["--help"], self.dir)
        self.assertEqual((helped.returncode, helped.stderr), (0, b""))
        self.assertIn("Usage: quorvane-lookup", text(helped.stdout))

    @unittest.skipUnless(os.path.exists("/dev/full"), "no /dev/full here")
    def test_a_full_disk_is_reported(self):
        with open("/dev/full", "wb") as full:
            run = lookup(["dl"], self.dir, stdout=full)
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("cannot write the output", text(run.stderr))

    def test_a_closed_pipe_ends_the_run_quietly(self):
        # As `quorvane-lookup ... | head` does: SIGPIPE's own end (a shell's 141), no message.
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            run = subprocess.run(LOOKUP, cwd=self.dir, input=b"dl\n" * 200000, stdout=write_end,
                                 stderr=subprocess.PIPE, timeout=120)
        finally:
            os.close(write_end)
        self.assertIn(run.returncode, (-signal.SIGPIPE, 141))
        self.assertEqual(text(run.stderr), "")

    def test_through_a_pipe_each_answer_comes_before_the_next_line_is_sent(self):
        # A program that feeds one line and waits for its answer before the next.
        run = subprocess.Popen(LOOKUP, cwd=self.dir, stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.addCleanup(run.kill)
        for entry, answer in (("vk9n", "vk9n\tNorfolk Island (VK9N)"),
                              ("qq9", "qq9\tQ Prefix not found.")):
            run.stdin.write(entry.encode() + b"\n")
            run.stdin.flush()
            ready, _, _ = select.select([run.stdout], [], [], 60)
            self.assertTrue(ready, f"no answer to {entry} while the pipe stays open")
            self.assertEqual(text(run.stdout.readline()), answer + "\n")
        run.stdin.close()
        self.assertEqual(run.wait(timeout=60), 0)
        self.assertEqual(run.stdout.read(), b"")
        run.stderr.close()

    @unittest.skipIf(UNDER_WINE, "Wine gives a program on a terminal a console of its own")
    def test_on_a_terminal_each_answer_comes_as_its_line_is_typed(self):
        pane = Pane(self.dir, width=COLUMNS, height=25)
        self.addCleanup(pane.close)
        pane.run(shlex.join(LOOKUP))
        pane.type("vk9n")
        pane.keys("Enter")
        pane.wait_text("vk9n\tNorfolk Island (VK9N)".expandtabs())
        pane.keys("C-d")
        pane.wait_for(lambda p: p.lines()[p.cursor()[1]].startswith("$"), what="the shell")


# A little cty data in both its forms, for --cty.
CTY_CSV = (
    "KH6,Hawaii,110,OC,31,61,21.12,157.48,10.0,AH6 KH6 NH6 WH6;\n"
    "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K N W K0(4)[7] W0(4)[7] =N2NL/MM(7);\n"
    "I,Italy,248,EU,15,28,42.82,-12.58,-1.0,4U I;\n"
    "*IT9,Sicily,248,EU,15,28,37.50,-14.00,-1.0,IT9;\n"
)
CTY_DAT = (
    "Hawaii:  31:  61:  OC:  21.12:  157.48:  10.0:  KH6:\n    AH6,KH6,NH6,WH6;\n"
    "United States:  5:  8:  NA:  37.60:  91.87:  5.0:  K:\n"
    "    AA,K,N,W,K0(4)[7],\n    W0(4)[7],=N2NL/MM(7);\n"
    "Italy:  15:  28:  EU:  42.82:  -12.58:  -1.0:  I:\n    4U,I;\n"
    "Sicily:  15:  28:  EU:  37.50:  -14.00:  -1.0:  *IT9:\n    IT9;\n"
)


class CtyLookupE2E(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quorvane-lookup-e2e-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        for name, content in (("cty.csv", CTY_CSV), ("cty.dat", CTY_DAT)):
            with open(os.path.join(self.dir, name), "w", newline="") as f:
                f.write(content)

    def test_whole_calls_from_either_file(self):
        entries = ["kh6abc/4", "w0abc/p", "n2nl/mm", "dl1abc/mm", "it9abc", "qq", ""]
        expected = ("kh6abc/4\tUnited States\nw0abc/p\tUnited States\nn2nl/mm\tUnited States\n"
                    "dl1abc/mm\tMaritime Mobile\nit9abc\tItaly\nqq\t\n")
        for data in ("cty.csv", "cty.dat"):
            run = lookup(["--cty", data], self.dir, stdin="\r\n".join(entries).encode())
            self.assertEqual((run.returncode, text(run.stdout), run.stderr),
                             (0, expected, b""), data)
        wae = lookup(["--cty", "cty.csv", "--wae", "--fields", "it9abc", "n2nl/mm"], self.dir)
        self.assertEqual(text(wae.stdout),
                         "it9abc\tIT9\tSicily\t248\tEU\t15\t28\t37.50\t14.00\t-1.0\n"
                         "n2nl/mm\tK\tUnited States\t291\tNA\t7\t8\t37.60\t-91.87\t5.0\n")

    def test_data_that_is_not_cty_ends_the_run(self):
        run = lookup(["--cty", "cty.csv.missing", "k1abc"], self.dir)
        self.assertEqual((run.returncode, run.stdout), (1, b""))
        self.assertIn("cannot read", text(run.stderr))
        with open(os.path.join(self.dir, "Prefix.txt"), "wb") as f:
            f.write("\r\n".join(FIXTURE_LINES).encode("cp1252") + b"\r\n")
        run = lookup(["--cty", "Prefix.txt", "k1abc"], self.dir)
        self.assertEqual((run.returncode, run.stdout), (1, b""))
        self.assertIn("line 1: not cty.csv data", text(run.stderr))


if __name__ == "__main__":
    unittest.main()
