"""quorvane-update against a local publisher on 127.0.0.1: the first install, the conditional
second run, every fault leaving the installed data byte for byte as it was, the Club Log key
kept out of every output and file, a run killed mid-download, two runs at once, --check and
--rollback. The user's folders are the test's own temporary ones.

    QUORVANE_UPDATE=build/default/quorvane-update QUORVANE_LOOKUP=build/default/quorvane-lookup \
        QUORVANE_ADIF=build/default/quorvane-adif python3 tests/update/update_test.py -v
"""

import gzip
import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from publisher import Publisher, Route  # noqa: E402

UPDATE = shlex.split(os.environ.get("QUORVANE_UPDATE", ""))
LOOKUP = shlex.split(os.environ.get("QUORVANE_LOOKUP", ""))
ADIF = shlex.split(os.environ.get("QUORVANE_ADIF", ""))
KEY = "k3y0f7he7e57"
ENTITIES = [
    "1A,Sov Mil Order of Malta,246,EU,15,28,41.90,-12.43,-1.0,1A;",
    "3A,Monaco,260,EU,14,27,43.73,-7.40,-1.0,3A =3A/4Z5KJ/LH;",
    "3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4.0,3B8;",
    "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K N W =N2NL/MM(7) AA0(4)[7];",
    "OH0,Aland Islands,5,EU,15,18,60.13,-20.37,-2.0,OH0 OF0 OG0 OI0;",
]


def cty(version, extra=""):
    lines = list(ENTITIES)
    lines[0] = lines[0][:-1] + " =VER%s;" % version
    return ("\r\n".join(lines + ([extra] if extra else [])) + "\r\n").encode("ascii")


def clublog(date):
    with open(os.path.join(HERE, "..", "..", "src", "clublog", "clublog_test_data.h"),
              encoding="utf-8") as source:
        header = source.read()
    start = header.index('R"xml(') + len('R"xml(')
    xml = header[start:header.index(')xml"')].replace("2014-04-12T08:30:04+00:00", date)
    return gzip.compress(xml.encode("utf-8"), mtime=0)


V1 = cty("20260603")
V2 = cty("20261210", "3B6,Agalega & St. Brandon,4,AF,39,53,-10.45,-56.67,-4.0,3B6 3B7;")
OLD = cty("20230101")


def snapshot(folder):
    """Every file under the folder with its bytes and time, and every folder: what must not
    change."""
    seen = {}
    if not os.path.exists(folder):
        return seen
    for root, dirs, files in os.walk(folder):
        for name in dirs:
            seen[os.path.relpath(os.path.join(root, name), folder) + "/"] = None
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                seen[os.path.relpath(path, folder)] = (f.read(), os.stat(path).st_mtime_ns)
    return seen


def default_signals():
    # A runner that ignores a signal would pass that on to the program.
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, signal.SIG_DFL)


class Update(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not UPDATE:
            raise unittest.SkipTest("QUORVANE_UPDATE is not set")

    def setUp(self):
        self.server = Publisher().__enter__()
        self.addCleanup(self.server.__exit__, None, None, None)
        self.home = tempfile.TemporaryDirectory()
        self.addCleanup(self.home.cleanup)
        self.data = os.path.join(self.home.name, "data", "quorvane")
        self.config = os.path.join(self.home.name, "config", "quorvane")
        self.env = dict(os.environ, HOME=self.home.name,
                        XDG_DATA_HOME=os.path.join(self.home.name, "data"),
                        XDG_CONFIG_HOME=os.path.join(self.home.name, "config"))
        self.env.pop("QUORVANE_CLUBLOG_KEY", None)
        self.serve("/cty.csv", Route(body=V1, etag='"v1"'))

    def serve(self, path, route):
        self.server.routes[path] = route

    def args(self, *extra):
        return UPDATE + ["--cty-url", self.server.url("/cty.csv"),
                         "--clublog-url", self.server.url("/cty.php")] + list(extra)

    def run_update(self, *extra, env=None):
        run = subprocess.run(self.args(*extra), env=env or self.env, cwd=self.home.name,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=90)
        return run.returncode, run.stdout.decode(), run.stderr.decode()

    def installed(self, name="cty.csv"):
        with open(os.path.join(self.data, "current"), encoding="ascii") as pointer:
            current = pointer.readline().strip()
        with open(os.path.join(self.data, current, name), "rb") as f:
            return f.read()

    def test_first_install_then_a_304_changes_nothing(self):
        code, out, err = self.run_update()
        self.assertEqual(code, 0, err)
        self.assertIn("cty.csv: none -> 20260603", out)
        self.assertIn("entities: 5, 5 added", out)
        self.assertEqual(self.installed(), V1)
        self.assertTrue(self.installed("Prefix.txt").startswith(b"Prefix"), "made from cty.csv")
        self.assertTrue(self.server.requests[-1][1]["User-Agent"].startswith("quorvane-update/"))
        if LOOKUP:
            version = subprocess.run(LOOKUP + ["--version"], env=self.env, cwd=self.home.name,
                                     stdout=subprocess.PIPE, timeout=30).stdout.decode()
            self.assertRegex(version, r"\ncty\.csv: 20260603, \d+ days old \(%s/data\."
                             % re.escape(self.data))

        before = snapshot(self.data)
        code, out, err = self.run_update()
        self.assertEqual(code, 0, err)
        self.assertEqual(self.server.requests[-1][1].get("If-None-Match"), '"v1"')
        self.assertIn("not changed", out)
        self.assertEqual(snapshot(self.data), before)

    def test_newer_data_is_installed_with_what_changed_and_rolled_back(self):
        self.assertEqual(self.run_update()[0], 0)
        self.serve("/cty.csv", Route(body=V2, etag='"v2"'))
        code, out, err = self.run_update("--check")
        self.assertEqual(code, 3, err)
        self.assertEqual(self.installed(), V1)
        code, out, err = self.run_update()
        self.assertEqual(code, 0, err)
        self.assertIn("cty.csv: 20260603 -> 20261210", out)
        self.assertIn("1 added (3B6 Agalega & St. Brandon), 0 removed", out)
        self.assertIn("prefixes: 2 added, 0 removed", out)
        self.assertIn("exact calls: 1 added, 1 removed", out)  # the version's own entry
        self.assertEqual(self.installed(), V2)
        self.assertEqual(self.run_update("--check")[0], 0)
        code, out, err = self.run_update("--rollback")
        self.assertEqual(code, 0, err)
        self.assertEqual(self.installed(), V1)
        # Older data than installed is refused, unless forced.
        self.serve("/cty.csv", Route(body=OLD))
        self.assertEqual(self.run_update()[0], 1)
        self.assertEqual(self.run_update("--force")[0], 0)
        self.assertEqual(self.installed(), OLD)
        self.assertEqual(len([n for n in os.listdir(self.data) if n.startswith("data.")]), 2)

    def test_each_fault_leaves_the_data_as_it_was(self):
        self.assertEqual(self.run_update()[0], 0)
        before = snapshot(self.data)
        cut = V2[:V2.index(b"\r\n") + 2]
        cases = [
            (Route(body=b"<html><body>Down for maintenance</body></html>",
                   content_type="text/html"), "web page"),
            (Route(body=b"<!DOCTYPE html><p>moved</p>"), "web page"),
            (Route(body=V2, content_length=len(V2) + 100), "cty.csv from"),  # cut short
            (Route(body=cut), "a cut file?"),                      # cut at a line's end
            (Route(body=V2[:-40]), "not cty.csv data"),            # cut in a line
            (Route(body=OLD), "older than the installed 20260603"),
            (Route(body=b"not found", status=404), "HTTP 404"),
            (Route(body=b"\x00\x01 binary"), "not cty.csv data"),
        ]
        for route, message in cases:
            with self.subTest(message=message):
                self.serve("/cty.csv", route)
                code, out, err = self.run_update()
                self.assertEqual(code, 1, out + err)
                self.assertIn(message, err)
                self.assertIn("nothing changed", err)
                self.assertEqual(snapshot(self.data), before)

    def test_club_log_data_with_a_key_and_a_wrong_key_refused_unseen(self):
        self.serve("/cty.php", Route(body=clublog("2026-06-03T08:30:04+00:00"),
                                     content_type="application/x-gzip",
                                     require_query="api=" + KEY))
        self.env["QUORVANE_CLUBLOG_KEY"] = KEY
        code, out, err = self.run_update()
        self.assertEqual(code, 0, err)
        self.assertIn("cty.xml.gz: none -> 2026-06-03T08:30:04+00:00", out)
        self.assertNotIn(KEY, out + err)
        before = snapshot(self.data)

        wrong = "WR0NGKEY4711"
        self.env["QUORVANE_CLUBLOG_KEY"] = wrong
        self.serve("/cty.csv", Route(body=V2))
        code, out, err = self.run_update()
        self.assertEqual(code, 1, out + err)
        self.assertIn("refused the key (HTTP 403)", err)
        self.assertNotIn(wrong, out + err)
        self.assertEqual(snapshot(self.data), before)  # the new cty.csv waits for the key too

        # Packed data that does not unpack, and data dated before the installed, are refused.
        self.env["QUORVANE_CLUBLOG_KEY"] = KEY
        for body, message in [(clublog("2026-07-01T00:00:00+00:00")[:-30], "not Club Log"),
                              (clublog("2025-01-01T00:00:00+00:00"), "older than")]:
            self.serve("/cty.php", Route(body=body, require_query="api=" + KEY))
            code, out, err = self.run_update()
            self.assertEqual(code, 1, out + err)
            self.assertIn(message, err)
            self.assertEqual(snapshot(self.data), before)
        for path, (content, _) in ((p, v) for p, v in before.items() if v):
            self.assertNotIn(KEY.encode(), content, path)

    def test_the_commands_read_the_installed_data_and_tell_of_older(self):
        if not (LOOKUP and ADIF):
            self.skipTest("QUORVANE_LOOKUP or QUORVANE_ADIF is not set")
        self.serve("/cty.php", Route(body=clublog("2026-06-03T08:30:04+00:00"),
                                     content_type="application/x-gzip",
                                     require_query="api=" + KEY))
        self.env["QUORVANE_CLUBLOG_KEY"] = KEY
        self.assertEqual(self.run_update()[0], 0)

        def run(program, *arguments, stdin=b""):
            done = subprocess.run(program + list(arguments), env=self.env, cwd=self.home.name,
                                  input=stdin, capture_output=True, timeout=30)
            return done.returncode, done.stdout.decode(), done.stderr.decode()

        code, out, err = run(LOOKUP, "--version")
        self.assertEqual(code, 0, err)
        self.assertRegex(out, r"\ncty\.xml\.gz: 20260603, \d+ days old \(%s/data\.\d+/cty\.xml\.gz\)"
                         % re.escape(self.data))
        # --clublog without a file reads what the update installed.
        code, out, err = run(LOOKUP, "--clublog", "--date", "2014-01-01", "OK1ABC")
        self.assertEqual((code, err), (0, ""))
        self.assertIn("CZECH REPUBLIC", out)
        code, out, err = run(ADIF, "--clublog", stdin=b"<CALL:6>OK1ABC<QSO_DATE:8>20261213<EOR>\n")
        self.assertEqual(code, 0, err)
        self.assertIn("1 records: 1 filled", err)
        self.assertIn(", 1 dated after the data (20260603)", err)

        # An older file named is read, and said to be older than the one installed.
        with open(os.path.join(self.home.name, "old.csv"), "wb") as f:
            f.write(OLD)
        code, out, err = run(LOOKUP, "--cty", "--data", "old.csv", "OH0X")
        self.assertEqual((code, out), (0, "OH0X\tAland Islands\n"), err)
        self.assertRegex(err, r"^quorvane-lookup: old\.csv: version 20230101, older than "
                         r"%s/data\.\d+/cty\.csv \(20260603\); reading the file named\n$"
                         % re.escape(self.data))

    def test_a_key_file_others_may_read_is_refused(self):
        os.makedirs(self.config)
        key_file = os.path.join(self.config, "clublog-key")
        with open(key_file, "w") as f:
            f.write(KEY + "\n")
        os.chmod(key_file, 0o644)
        code, out, err = self.run_update()
        self.assertEqual(code, 1)
        self.assertIn("may be read by others", err)
        self.assertNotIn(KEY, out + err)
        self.assertFalse(os.path.exists(self.data))
        os.chmod(key_file, 0o600)
        self.serve("/cty.php", Route(body=clublog("2026-06-03T08:30:04+00:00"),
                                     require_query="api=" + KEY))
        code, out, err = self.run_update()
        self.assertEqual(code, 0, err)
        self.assertTrue(self.installed("cty.xml.gz").startswith(b"\x1f\x8b"))

    def start_stalled(self):
        self.serve("/cty.csv", Route(body=V2, stall_after=100, stall_seconds=20))
        count = len(self.server.requests)
        process = subprocess.Popen(self.args(), env=self.env, cwd=self.home.name,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   preexec_fn=default_signals)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        deadline = time.monotonic() + 20
        while len(self.server.requests) == count and time.monotonic() < deadline:
            time.sleep(0.05)
        time.sleep(0.3)
        return process

    def test_a_run_ended_mid_download_leaves_nothing(self):
        for installed_first, signal_number in [(False, signal.SIGTERM), (True, signal.SIGINT),
                                               (True, signal.SIGHUP)]:
            with self.subTest(signal=signal_number, installed_first=installed_first):
                if installed_first and not os.path.exists(self.data):
                    self.serve("/cty.csv", Route(body=V1))
                    self.assertEqual(self.run_update()[0], 0)
                before = snapshot(self.data)
                process = self.start_stalled()
                process.send_signal(signal_number)
                process.wait(timeout=10)
                self.assertEqual(snapshot(self.data), before)
                self.assertEqual(os.path.exists(os.path.dirname(self.data)), installed_first)

    def test_two_updates_at_once(self):
        self.assertEqual(self.run_update()[0], 0)
        before = snapshot(self.data)
        process = self.start_stalled()
        code, out, err = self.run_update()
        self.assertEqual(code, 1, out + err)
        self.assertIn("another quorvane-update", err)
        process.terminate()
        process.wait(timeout=10)
        self.assertEqual(snapshot(self.data), before)


if __name__ == "__main__":
    unittest.main()
