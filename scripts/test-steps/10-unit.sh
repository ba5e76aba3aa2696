# The native build, its unit tests, and the benchmarks compiled (not run).
set -euo pipefail
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default --no-tests=error
