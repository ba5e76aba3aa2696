"""The installed package, tried as a user would: from folders of their own, on the PATH.

Run by scripts/test-steps/70-package.sh once the package is installed; QUORVANE_DATA_DIR names
where the package put the shipped data.

    QUORVANE_DATA_DIR=/usr/share/quorvane python3 tests/package/installed_test.py -v
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tmux_screen import Pane  # noqa: E402

DATA_DIR = os.environ.get("QUORVANE_DATA_DIR", "/usr/share/quorvane")
PROMPT = "Enter prefix: "
GERMANY = "Fed. Rep. of Germany (DA DB DC DD DE DF DG DH DI DJ...)"
# A user's own data, which must win over the installed one in the folder it is in.
OWN_DATA = (b"Prefix\tEntity\tDXCC\tContinent\tCQ zone\tITU zone\tUTC offset\tPrefixes\r\n"
            b"DL\tOwn Land\t1\tEU\t14\t28\t-1.0\tDL\r\n")
# Newer than the shipped data (its VER date), as refreshed data is.
CTY_CSV = b"3B8,Refreshed Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,3B8 =3B8XX =VER20261210;\n"


def run(args, cwd, env=None):
    return subprocess.run(args, cwd=cwd, env=env, capture_output=True, timeout=60)


class Installed(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quorvane-installed-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        # A data folder of the test's own, so that nothing the machine's user refreshed counts.
        self.user_data = os.path.join(self.dir, "data-home", "quorvane")
        self.env = dict(os.environ, XDG_DATA_HOME=os.path.dirname(self.user_data))
        self.work = os.path.join(self.dir, "work")
        os.makedirs(self.work)

    def own_data(self):
        with open(os.path.join(self.work, "Prefix.txt"), "wb") as f:
            f.write(OWN_DATA)

    def lookup(self, *args):
        return run(["quorvane-lookup", *args], self.work, self.env)

    def first_screen_line(self, entry):
        """Starts `quorvane` in the folder, looks the entry up, gives the first result line,
        and checks that an empty entry ends it with exit code 0."""
        pane = Pane(self.work, env={"XDG_DATA_HOME": self.env["XDG_DATA_HOME"]})
        self.addCleanup(pane.close)
        pane.run("quorvane; echo rc=$?")
        pane.wait_for(lambda p: p.lines()[0] == PROMPT.rstrip(), what="the prompt")
        pane.type(entry)
        pane.keys("Enter")
        pane.wait_for(lambda p: p.lines()[1] == PROMPT.rstrip(), what="the result and prompt")
        line = pane.lines()[0]
        pane.keys("Enter")
        pane.wait_for(lambda p: "rc=0" in p.lines(), what="exit code 0")
        return line

    def test_hostile_data_folders_are_chosen_alike_by_the_launcher_and_the_lookup(self):
        """Each case puts the user's own data somewhere a careless or hostile setting leads;
        quorvane-lookup and the quorvane launcher must both read it, or both pass over a place
        that cannot be used."""
        own_line = "Own Land (DL)"
        cases = [
            ("Cyrillic XDG_DATA_HOME", "\u0434\u0430\u043d\u043d\u044b\u0435", None),
            ("XDG_DATA_HOME with ?", "what?", None),
            ("XDG_DATA_HOME over 255", "/".join(["x" * 100] * 3), None),
            ("Prefix.txt a link loop", "home-data", "loop"),
        ]
        for what, folder, trap in cases:
            with self.subTest(what=what):
                data_home = os.path.join(self.dir, folder)
                os.makedirs(os.path.join(data_home, "quorvane"), exist_ok=True)
                with open(os.path.join(data_home, "quorvane", "Prefix.txt"), "wb") as f:
                    f.write(OWN_DATA)
                work = tempfile.mkdtemp(dir=self.dir)
                if trap == "loop":
                    os.symlink("Prefix.txt", os.path.join(work, "Prefix.txt"))
                env = dict(os.environ, XDG_DATA_HOME=data_home)
                result = run(["quorvane-lookup", "DL1ABC"], work, env)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertEqual(result.stdout.decode(), f"DL1ABC\t{own_line}\n")
                pane = Pane(work, env={"XDG_DATA_HOME": data_home})
                self.addCleanup(pane.close)
                pane.run("quorvane; echo rc=$?")
                pane.wait_for(lambda p: p.lines()[0] == PROMPT.rstrip(), what="the prompt")
                pane.type("dl1abc")
                pane.keys("Enter")
                pane.wait_for(lambda p: p.lines()[1] == PROMPT.rstrip(), what="the result")
                self.assertEqual(pane.lines()[0], own_line)
                pane.keys("Enter")
                pane.wait_for(lambda p: "rc=0" in p.lines(), what="exit code 0")

    def test_lookup_from_an_empty_folder_reads_the_installed_data(self):
        result = self.lookup("DL1ABC")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout.decode(), f"DL1ABC\t{GERMANY}\n")

    def test_cty_lookup_from_an_empty_folder_reads_the_installed_data(self):
        result = self.lookup("--cty", "W1AW/4", "--fields", "VK9X")
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout.decode(),
                         "W1AW/4\tK\tUnited States\t291\tNA\t5\t8\t37.60\t-91.87\t5.0\n"
                         "VK9X\tVK9X\tChristmas Island\t35\tOC\t29\t54\t-10.48\t105.63\t-7.0\n")

    def test_versions_name_the_installed_data(self):
        for program in ["quorvane-lookup", "quorvane-cty-convert"]:
            with self.subTest(program=program):
                result = run([program, "--version"], self.work, self.env)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                lines = result.stdout.decode().splitlines()
                self.assertTrue(lines[0].startswith(program + " "), lines)
                self.assertTrue(lines[1].startswith("Copyright "), lines)
                self.assertTrue(lines[2].startswith("License MIT"), lines)
                self.assertEqual(len(lines), 6, lines)
                for line, name in zip(lines[3:5], ["Prefix.txt", "cty.csv"]):
                    self.assertRegex(line, "^%s: 20260603, [0-9]+ days old \\(%s\\)$"
                                     % (re.escape(name), re.escape(f"{DATA_DIR}/{name}")))
                self.assertEqual(lines[5], "cty.xml.gz: none found")

    def test_lookup_reads_the_users_own_data_first(self):
        self.own_data()
        result = self.lookup("DL1ABC")
        self.assertEqual(result.stdout.decode(), "DL1ABC\tOwn Land (DL)\n")

    def test_quorvane_from_an_empty_folder_reads_the_installed_data(self):
        self.assertEqual(self.first_screen_line("dl1abc"), GERMANY)

    def test_quorvane_reads_the_users_own_data_first(self):
        self.own_data()
        self.assertEqual(self.first_screen_line("dl1abc"), "Own Land (DL)")

    def test_refreshed_data_in_the_users_data_folder_is_read_from_anywhere(self):
        with open(os.path.join(self.dir, "cty.csv"), "wb") as f:
            f.write(CTY_CSV)
        os.makedirs(self.user_data)
        convert = run(["quorvane-cty-convert", "cty.csv",
                       os.path.join(self.user_data, "Prefix.txt")], self.dir)
        self.assertEqual(convert.returncode, 0, convert.stderr)
        self.assertEqual(self.first_screen_line("3b8ab"), "Refreshed Mauritius (3B8)")
        self.assertEqual(self.lookup("3B8AB").stdout.decode(), "3B8AB\tRefreshed Mauritius (3B8)\n")
        # the current directory's own file still comes first
        self.own_data()
        self.assertEqual(self.lookup("DL1ABC").stdout.decode(), "DL1ABC\tOwn Land (DL)\n")

    def test_converter_tells_its_usage_by_its_installed_name(self):
        usage = run(["quorvane-cty-convert"], self.dir)
        self.assertEqual(usage.returncode, 2)
        self.assertTrue(usage.stderr.startswith(b"quorvane-cty-convert: two files needed"),
                        usage.stderr)
        self.assertIn(b"\nUsage: quorvane-cty-convert [--] CTY_CSV PREFIX_TXT\n", usage.stderr)

    def test_installed_data_is_where_the_manual_pages_say(self):
        for name in ["Prefix.txt", "cty.csv", "NOTICE"]:
            self.assertTrue(os.path.isfile(os.path.join(DATA_DIR, name)), name)

    def test_manual_pages_read(self):
        for page, heading in [("quorvane", "REFRESHING THE DATA"),
                              ("quorvane-lookup", "--fields"),
                              ("quorvane-cty-convert", "CTY_CSV PREFIX_TXT")]:
            with self.subTest(page=page):
                shown = subprocess.run(["man", page], capture_output=True, text=True,
                                       env=dict(os.environ, MANWIDTH="80", MANPAGER="cat", LC_ALL="C"))
                self.assertEqual(shown.returncode, 0, shown.stderr)
                self.assertIn(heading, shown.stdout)


if __name__ == "__main__":
    unittest.main()
