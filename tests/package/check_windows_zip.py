"""The Windows release archive: exactly the programs, the data and its notes, and the library
(the C API's DLL with its headers and import library, the C++ headers and the static library);
each program and the DLL a Windows executable, and the shipped data the same bytes as the source
tree's.

Run by scripts/test-steps/60-windows.sh once cpack has made the archive.

    python3 tests/package/check_windows_zip.py build/mingw/package/quorvane-*-win64.zip data
"""

import os
import sys
import zipfile

path, data_dir = sys.argv[1], sys.argv[2]
programs = ["quorvane-adif.exe", "quorvane-cty-convert.exe", "quorvane-lookup.exe",
            "quorvane-update.exe", "quorvane.exe"]
data = ["Prefix.txt", "cty.csv"]
# The C API for loggers: the DLL, its headers and import library; the C++ headers and the static
# library for mingw-w64's g++.
library = ["quorvane.dll", "include/quorvane/quorvane.h", "include/quorvane/quorvane_geo.h",
           "include/quorvane/export.h", "lib/libquorvane.dll.a", "lib/quorvane.def",
           "include/quorvane/data.h", "include/quorvane/geo.h", "lib/libquorvane.a"]
with zipfile.ZipFile(path) as archive:
    names = sorted(n.split("/", 1)[1] for n in archive.namelist() if not n.endswith("/"))
    notes = ["LICENSE.txt", "NOTICE.txt", "README.txt", "GeographicLib-LICENSE.txt",
             "pugixml-LICENSE.txt"]
    want = sorted(notes + data + programs + library)
    if names != want:
        sys.exit(f"{path} holds {names}, not {want}")
    for program in programs + ["quorvane.dll"]:
        exe = [n for n in archive.namelist() if n.endswith("/" + program)][0]
        if archive.read(exe)[:2] != b"MZ":
            sys.exit(f"{exe} in {path} is not a Windows executable")
    for name in data:
        shipped = [n for n in archive.namelist() if n.endswith("/" + name)][0]
        with open(os.path.join(data_dir, name), "rb") as f:
            if archive.read(shipped) != f.read():
                sys.exit(f"{shipped} in {path} differs from {data_dir}/{name}")
print(f"{path}: {', '.join(names)}")
