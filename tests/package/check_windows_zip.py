"""The Windows release archive: exactly the programs, the data and its notes, each program a
Windows executable, and the shipped data the same bytes as the source tree's.

Run by scripts/test-steps/60-windows.sh once cpack has made the archive.

    python3 tests/package/check_windows_zip.py build/mingw/package/quorvane-*-win64.zip \
        data/Prefix.txt
"""

import sys
import zipfile

path, data = sys.argv[1], sys.argv[2]
programs = ["quorvane-cty-convert.exe", "quorvane-lookup.exe", "quorvane.exe"]
with zipfile.ZipFile(path) as archive:
    names = sorted(n.split("/", 1)[1] for n in archive.namelist() if not n.endswith("/"))
    want = sorted(["NOTICE.txt", "Prefix.txt", "README.txt"] + programs)
    if names != want:
        sys.exit(f"{path} holds {names}, not {want}")
    for program in programs:
        exe = [n for n in archive.namelist() if n.endswith("/" + program)][0]
        if archive.read(exe)[:2] != b"MZ":
            sys.exit(f"{exe} in {path} is not a Windows executable")
    shipped = [n for n in archive.namelist() if n.endswith("/Prefix.txt")][0]
    if archive.read(shipped) != open(data, "rb").read():
        sys.exit(f"{shipped} in {path} differs from {data}")
print(f"{path}: {', '.join(names)}")
