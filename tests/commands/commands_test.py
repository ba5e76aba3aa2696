"""The command-line conventions every command follows, as one table, run on the built programs.

QUORVANE_LOOKUP_COMMAND, QUORVANE_ADIF_COMMAND, QUORVANE_CONVERT_COMMAND and
QUORVANE_UPDATE_COMMAND are the commands' command lines:

    QUORVANE_LOOKUP_COMMAND=build/default/quorvane-lookup \\
    QUORVANE_ADIF_COMMAND=build/default/quorvane-adif \\
    QUORVANE_CONVERT_COMMAND=build/default/quorvane-cty-convert \\
    QUORVANE_UPDATE_COMMAND=build/default/quorvane-update \\
    python3 tests/commands/commands_test.py -v
"""

import csv
import io
import json
import os
import re
import shlex
import shutil
import subprocess
import tempfile
import unittest

COMMANDS = {
    "quorvane-lookup": "QUORVANE_LOOKUP_COMMAND",
    "quorvane-adif": "QUORVANE_ADIF_COMMAND",
    "quorvane-cty-convert": "QUORVANE_CONVERT_COMMAND",
    "quorvane-update": "QUORVANE_UPDATE_COMMAND",
}

CTY_CSV = (
    "K,United States,291,NA,5,8,37.60,91.87,5.0,AA K N W;\n"
    "DL,Fed. Rep. of Germany,230,EU,14,28,51.00,-10.00,-1.0,DA DB DC DD DE DF DG DH DI DJ DK DL DM;\n"
    "OH0,Aland Islands,5,EU,15,18,60.13,-20.00,-2.0,OH0 OJ0;\n")
PREFIX_TXT = (
    "Prefix\tEntity\tDXCC\tCont\tCQ\tITU\tUTC\tPrefixes\r\n"
    "DL\tGermany\t230\tEU\t14\t28\t-1.0\tDL DA DB DC DD DE DF DG DH DI DJ DK DM\r\n"
    "K\tUnited States\t291\tNA\t5\t8\t5.0\tK W N\r\n")
LOG = "<CALL:6>DL1ABC<QSO_DATE:8>20200101<EOR>\n"
# Germany, in Club Log's form: one entity and its prefix.
CTY_XML = """<clublog date='2014-04-12T08:30:04+00:00' xmlns='http://www.clublog.org/cty/v1.0'>
<entities>
<entity><adif>230</adif><name>FEDERAL REPUBLIC OF GERMANY</name><prefix>DL</prefix>
<deleted>FALSE</deleted><cqz>14</cqz><cont>EU</cont><long>10.00</long><lat>51.00</lat></entity>
</entities>
<exceptions></exceptions>
<prefixes>
<prefix record='430'><call>DL</call><entity>FEDERAL REPUBLIC OF GERMANY</entity><adif>230</adif>
<cqz>14</cqz><cont>EU</cont><long>10.00</long><lat>51.00</lat></prefix>
</prefixes>
<invalid_operations></invalid_operations>
<zone_exceptions></zone_exceptions>
</clublog>
"""
# The columns of --format, in their order; time only in the dated mode.
COLUMNS = ["entry", "dxcc", "name", "adif_name", "continent", "cq_zone", "itu_zone", "latitude",
           "longitude", "utc_offset", "kind", "exception", "whitelist_blocked",
           "outside_entity_dates", "primary_prefix"]
DATED_COLUMNS = COLUMNS[:1] + ["time"] + COLUMNS[1:]
# What --from adds after them: the WGS-84 figures, then the sphere's.
PATH_COLUMNS = ["heading", "long_path_heading", "distance_km", "sphere_heading",
                "sphere_long_path_heading", "sphere_distance_km"]
# Each mode's options; the same entries go to each.
MODES = {
    "prefix": ["--data", "Prefix.txt"],
    "cty": ["--cty", "--data", "cty.csv"],
    "clublog": ["--clublog", "--data", "cty.xml", "--date", "2020-01-01"],
}

# Where the text goes: standard output only, standard error only, or neither.
OUT, ERR, NONE = "out", "err", "none"

# command, arguments, exit status, the stream that gets the text, and what stands in it.
CONVENTIONS = [
    ("quorvane-lookup", ["-h"], 0, OUT, "Usage: quorvane-lookup"),
    ("quorvane-lookup", ["dl", "--help", "--bogus"], 0, OUT, "Usage: quorvane-lookup"),
    ("quorvane-lookup", ["-V"], 0, OUT, "quorvane-lookup "),
    ("quorvane-lookup", ["--cty", "--version"], 0, OUT, "quorvane-lookup "),
    ("quorvane-lookup", ["--bogus"], 2, ERR, "unknown option --bogus"),
    ("quorvane-lookup", ["-x"], 2, ERR, "unknown option -x"),
    ("quorvane-lookup", ["dl", "--data"], 2, ERR, "--data needs a value"),
    ("quorvane-lookup", ["--data="], 2, ERR, "--data needs a value"),
    ("quorvane-lookup", ["--fields=yes"], 2, ERR, "--fields takes no value"),
    ("quorvane-lookup", ["--data=Prefix.txt", "dl"], 0, OUT, "dl\tGermany"),
    ("quorvane-lookup", ["dl", "--data", "Prefix.txt"], 0, OUT, "dl\tGermany"),
    ("quorvane-lookup", ["--data", "Prefix.txt", "--", "--help"], 0, OUT, "--help\t"),
    ("quorvane-lookup", ["--cty=cty.csv", "dl1abc"], 0, OUT, "dl1abc\tFed. Rep. of Germany"),
    ("quorvane-lookup", ["--cty", "cty.csv", "dl1abc"], 0, OUT, "dl1abc\tFed. Rep. of Germany"),
    ("quorvane-lookup", ["--format=xml", "dl"], 2, ERR, "--format is tsv, csv or json, not xml"),
    ("quorvane-lookup", ["--format=json", "--header"], 2, ERR, "--header goes with"),
    ("quorvane-lookup", ["--format=csv", "--fields"], 2, ERR, "give one"),
    ("quorvane-lookup", ["--cty=cty.csv", "--format=tsv", "--from", "JS62", "dl"], 2, ERR,
     "--from: not a locator: JS62: character 2 of a locator is A to R"),
    ("quorvane-lookup", ["--cty=cty.csv", "--from", "JO62", "dl"], 2, ERR,
     "--from goes with --format"),
    ("quorvane-lookup", ["--data", "Prefix.txt", "--format=tsv", "--from=JO62", "dl"], 2, ERR,
     "--from goes with --cty, --clublog or --locator"),
    ("quorvane-lookup", ["--locator", "--cty"], 2, ERR, "name modes: give one"),
    ("quorvane-lookup", ["--locator", "--from=jo62", "JO62", "JS62"], 0, OUT,
     "JO62\t52.500000\t13.000000\t0.00\t180.00\t0.00\nJS62\tnot a locator: "),
    ("quorvane-lookup", ["--data", "nosuch.txt", "dl"], 1, ERR,
     "quorvane-lookup: nosuch.txt: 53 File not found"),
    ("quorvane-adif", ["-h"], 0, OUT, "Usage: quorvane-adif"),
    ("quorvane-adif", ["--help"], 0, OUT, "Usage: quorvane-adif"),
    ("quorvane-adif", ["-V"], 0, OUT, "quorvane-adif "),
    ("quorvane-adif", ["--version"], 0, OUT, "quorvane-adif "),
    ("quorvane-adif", ["--bogus"], 2, ERR, "unknown option --bogus"),
    ("quorvane-adif", ["log.adi", "-o"], 2, ERR, "-o needs a value"),
    # quorvane-adif sums up its run on standard error
    ("quorvane-adif", ["--cty=cty.csv", "-oout.adi", "log.adi"], 0, ERR, "1 records: 1 filled"),
    ("quorvane-adif", ["--cty", "cty.csv", "--output=out.adi", "--", "-log.adi"], 0, ERR,
     "1 records: 1 filled"),
    # a 2020 contact judged with Club Log's data of 2014
    ("quorvane-adif", ["--clublog", "cty.xml", "-oout.adi", "log.adi"], 0, ERR,
     "1 records: 1 filled, 0 kept, 0 unresolved, 0 invalid, 0 mobile, "
     "1 dated after the data (20140412)\n"),
    # a bare --clublog leaves the log to be the input, and finds no cty.xml.gz here
    ("quorvane-adif", ["--clublog", "log.adi"], 1, ERR, "quorvane-adif: cty.xml.gz: "),
    ("quorvane-cty-convert", ["-h"], 0, OUT, "Usage: quorvane-cty-convert"),
    ("quorvane-cty-convert", ["--help"], 0, OUT, "Usage: quorvane-cty-convert"),
    ("quorvane-cty-convert", ["-V"], 0, OUT, "quorvane-cty-convert "),
    ("quorvane-cty-convert", ["--version"], 0, OUT, "quorvane-cty-convert "),
    ("quorvane-cty-convert", ["--bogus", "a", "b"], 2, ERR, "unknown option --bogus"),
    ("quorvane-cty-convert", [], 2, ERR, "two files needed"),
    ("quorvane-cty-convert", ["cty.csv", "made.txt"], 0, NONE, ""),
    ("quorvane-cty-convert", ["--", "cty.csv", "-made.txt"], 0, NONE, ""),
    # quorvane-update: only what changes nothing and reaches no server
    ("quorvane-update", ["-h"], 0, OUT, "Usage: quorvane-update"),
    ("quorvane-update", ["--check", "--help"], 0, OUT, "Usage: quorvane-update"),
    ("quorvane-update", ["-V"], 0, OUT, "quorvane-update "),
    ("quorvane-update", ["--bogus"], 2, ERR, "unknown option --bogus"),
    ("quorvane-update", ["--cty-url"], 2, ERR, "--cty-url needs a value"),
    ("quorvane-update", ["--cty-url=ftp://127.0.0.1/cty.csv"], 2, ERR, "not an http"),
    ("quorvane-update", ["--force", "--check"], 2, ERR, "exclude each other"),
    ("quorvane-update", ["cty.csv"], 2, ERR, "unexpected argument cty.csv"),
]


def command(name):
    line = os.environ.get(COMMANDS[name], "")
    if not line:
        raise unittest.SkipTest(f"{COMMANDS[name]} is not set")
    return shlex.split(line)


def setUpModule():
    # The suite needs every command: one with nothing to run fails rather than skipping.
    for name, variable in COMMANDS.items():
        if not os.environ.get(variable):
            raise RuntimeError(f"{variable} is not set: the command line of {name}")


class Folder(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quorvane-commands-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        for name, content in [("cty.csv", CTY_CSV), ("Prefix.txt", PREFIX_TXT),
                              ("log.adi", LOG), ("-log.adi", LOG), ("cty.xml", CTY_XML)]:
            with open(os.path.join(self.dir, name), "w", newline="") as f:
                f.write(content)
        # The user's own data and configuration folders are empty: only the files named here
        # are read, and no setting of the user's adds columns.
        self.env = dict(os.environ, XDG_DATA_HOME=self.dir, XDG_CONFIG_HOME=self.dir,
                        LC_ALL="C.UTF-8")

    def run_command(self, name, arguments, stdin=b""):
        return subprocess.run(command(name) + arguments, cwd=self.dir, env=self.env, input=stdin,
                              capture_output=True, timeout=60)


class ConventionsTest(Folder):
    def test_every_command_follows_the_conventions(self):
        for name, arguments, status, stream, text in CONVENTIONS:
            with self.subTest(command=name, arguments=arguments):
                run = self.run_command(name, arguments)
                out, err = run.stdout.decode(), run.stderr.decode()
                self.assertEqual(run.returncode, status, err)
                if stream == OUT:
                    self.assertEqual(err, "")
                    self.assertIn(text, out)
                elif stream == ERR:
                    self.assertEqual(out, "")
                    self.assertIn(text, err)
                    self.assertTrue(err.startswith(name + ": "), err)
                    if status == 2:
                        self.assertIn("\nUsage: " + name, err)
                else:
                    self.assertEqual((out, err), ("", ""))

    def test_version_says_name_version_copyright_and_licence(self):
        for name in COMMANDS:
            with self.subTest(command=name):
                lines = self.run_command(name, ["--version"]).stdout.decode().splitlines()
                self.assertRegex(lines[0], "^" + re.escape(name) + r" [0-9][0-9.]*\S*$")
                self.assertTrue(lines[1].startswith("Copyright "), lines)
                self.assertTrue(lines[2].startswith("License "), lines)
                self.assertTrue(any(line.startswith("Prefix.txt: ") for line in lines[3:]), lines)


class FormatsTest(Folder):
    """quorvane-lookup's --format output, read back by Python's own parsers."""

    def lookup(self, arguments, stdin=b""):
        run = self.run_command("quorvane-lookup", arguments, stdin)
        self.assertEqual((run.returncode, run.stderr.decode()), (0, ""))
        return run.stdout.decode()

    def test_json_lines_hold_one_object_per_answer_with_the_same_keys_in_every_mode(self):
        for mode, options in MODES.items():
            with self.subTest(mode=mode):
                lines = self.lookup(options + ["--format=json", "dl1abc", "qq"]).splitlines()
                rows = [json.loads(line) for line in lines]
                columns = DATED_COLUMNS if mode == "clublog" else COLUMNS
                self.assertEqual([list(row) for row in rows], [columns, columns])
                germany, unknown = rows
                self.assertEqual((germany["entry"], germany["dxcc"], germany["adif_name"],
                                  germany["continent"], germany["cq_zone"], germany["kind"]),
                                 ("dl1abc", 230, "FEDERAL REPUBLIC OF GERMANY", "EU", 14,
                                  "entity"))
                self.assertIs(germany["exception"], False)
                self.assertEqual((unknown["entry"], unknown["kind"], unknown["dxcc"],
                                  unknown["name"]), ("qq", "unresolved", None, None))
                if mode == "clublog":
                    self.assertEqual((germany["time"], germany["itu_zone"],
                                      germany["utc_offset"]), ("2020-01-01", None, None))
                if mode == "cty":
                    # East-positive, as the public API gives them
                    self.assertEqual((germany["longitude"], germany["utc_offset"]), (10, 1))

    def test_csv_and_tsv_have_a_header_and_the_same_columns_as_json(self):
        for mode, options in MODES.items():
            for form, delimiter in [("csv", ","), ("tsv", "\t")]:
                with self.subTest(mode=mode, format=form):
                    text = self.lookup(options + ["--format", form, "--header", "dl1abc"])
                    rows = list(csv.reader(io.StringIO(text), delimiter=delimiter))
                    columns = DATED_COLUMNS if mode == "clublog" else COLUMNS
                    self.assertEqual(rows[0], columns)
                    self.assertEqual(len(rows), 2)
                    row = dict(zip(rows[0], rows[1]))
                    as_json = json.loads(self.lookup(options + ["--format=json", "dl1abc"]))
                    self.assertEqual(row, {key: "" if value is None else
                                           str(value).lower() if isinstance(value, bool) else
                                           str(value) for key, value in as_json.items()})

    def test_from_adds_the_path_columns_in_the_whole_call_modes_and_the_locator_mode(self):
        for mode, options in [("cty", MODES["cty"]), ("clublog", MODES["clublog"]),
                              ("locator", ["--locator"])]:
            with self.subTest(mode=mode):
                entries = ["JO41", "jo6"] if mode == "locator" else ["dl1abc", "qq"]
                text = self.lookup(options + ["--format=csv", "--header", "--from", "jo62"]
                                   + entries)
                header, found, unknown = csv.reader(io.StringIO(text))
                if mode == "locator":
                    self.assertEqual(header, ["entry", "latitude", "longitude"] + PATH_COLUMNS
                                     + ["error"])
                else:
                    columns = DATED_COLUMNS if mode == "clublog" else COLUMNS
                    self.assertEqual(header, columns + PATH_COLUMNS)
                paths = dict(zip(header, found))
                # Germany (51 N, 10 E), or JO41's centre (51.5 N, 9 E), from JO62's centre
                # (52.5 N, 13 E): south-west, some 250 to 300 km; the sphere's figures near the
                # ellipsoid's.
                self.assertTrue(200 < float(paths["heading"]) < 260, paths)
                self.assertTrue(150 < float(paths["distance_km"]) < 400, paths)
                self.assertAlmostEqual(float(paths["sphere_distance_km"]),
                                       float(paths["distance_km"]), delta=3)
                self.assertAlmostEqual(float(paths["long_path_heading"]),
                                       (float(paths["heading"]) + 180) % 360)
                self.assertEqual([value for name, value in zip(header, unknown)
                                  if name in PATH_COLUMNS], [""] * 6)

    def test_the_users_setting_stands_in_for_from(self):
        os.mkdir(os.path.join(self.dir, "quorvane"))
        with open(os.path.join(self.dir, "quorvane", "from"), "w") as f:
            f.write("JO62\n")
        self.assertEqual(self.lookup(["--locator", "JO62"]),
                         "JO62\t52.500000\t13.000000\t0.00\t180.00\t0.00\n")
        self.assertEqual(self.lookup(["--cty", "--data", "cty.csv", "dl1abc"]),
                         "dl1abc\tFed. Rep. of Germany\n")

    def test_csv_quotes_what_would_break_its_columns(self):
        # A name with a comma (the loader drops a name's double quotes), and an entry with both,
        # read whole from standard input.
        with open(os.path.join(self.dir, "Prefix.txt"), "w", newline="") as f:
            f.write(PREFIX_TXT + 'VK9L\tLord Howe, the "Isle"\t147\tOC\t30\t60\t-10.5\tVK9L\r\n')
        text = self.lookup(["--format=csv", "--data", "Prefix.txt"], b"vk9l, \"x\"\n")
        rows = list(csv.reader(io.StringIO(text)))
        self.assertEqual(len(rows), 1, text)
        self.assertEqual(rows[0][:3], ['vk9l, "x"', "147", "Lord Howe, the Isle"])

    def test_fields_lines_in_dated_mode_all_carry_a_time(self):
        text = self.lookup(["--clublog", "--data", "cty.xml", "--fields", "--date", "2020-01-01"],
                           b"dl1abc\t2019-05-01\ndl2abc\n")
        self.assertEqual([line.split("\t")[:4] for line in text.splitlines()],
                         [["dl1abc", "2019-05-01", "DL", "FEDERAL REPUBLIC OF GERMANY"],
                          ["dl2abc", "2020-01-01", "DL", "FEDERAL REPUBLIC OF GERMANY"]])


if __name__ == "__main__":
    unittest.main()
