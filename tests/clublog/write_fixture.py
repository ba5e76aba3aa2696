"""Writes the unit tests' cut of Club Log's data (the raw string of
src/clublog/clublog_test_data.h) to a file of its own, for the fuzz step's seeds and the
Windows step's check.

    python3 tests/clublog/write_fixture.py src/clublog/clublog_test_data.h cty.xml
"""

import sys

header = open(sys.argv[1], encoding="utf-8").read()
start = header.index('R"xml(') + len('R"xml(')
with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
    out.write(header[start:header.index(')xml"')])
