# The Windows build, cross-compiled with mingw-w64, so that the win32 backend compiles and links
# on every change.
set -euo pipefail
cmake --preset mingw >/dev/null
cmake --build --preset mingw
