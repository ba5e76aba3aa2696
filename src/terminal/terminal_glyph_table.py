#!/usr/bin/env python3
"""Prints the ranges of BMP code units that a terminal does not draw as exactly one column,
for terminal_glyph.cpp: East Asian wide and fullwidth characters, combining and enclosing marks,
format characters (soft hyphen excepted: terminals draw it), controls, unassigned code points,
line and paragraph separators, surrogates, and the conjoining Hangul vowels and finals.

Re-run it with a newer Python when Unicode grows, and paste the output into the table:
    python3 src/terminal/terminal_glyph_table.py
"""
import unicodedata


def not_one_column(c):
    if c == 0xAD:
        return False
    if 0xD800 <= c <= 0xDFFF or 0x1160 <= c <= 0x11FF or 0xD7B0 <= c <= 0xD7FF:
        return True
    ch = chr(c)
    if unicodedata.east_asian_width(ch) in ("W", "F"):
        return True
    return unicodedata.category(ch) in ("Mn", "Me", "Cf", "Cc", "Cn", "Zl", "Zp")


ranges = []
for c in range(0x10000):
    if not_one_column(c):
        if ranges and ranges[-1][1] == c - 1:
            ranges[-1][1] = c
        else:
            ranges.append([c, c])

print(f"// Unicode {unicodedata.unidata_version}: {len(ranges)} ranges.")
line = " "
for first, last in ranges:
    item = f" {{0x{first:04X}, 0x{last:04X}}},"
    if len(line) + len(item) > 100:
        print(line)
        line = " "
    line += item
print(line)
