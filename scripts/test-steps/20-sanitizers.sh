# The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer; any finding
# aborts the test that made it.
set -euo pipefail
cmake --preset asan -DQUORVANE_BENCHMARKS=OFF >/dev/null
cmake --build --preset asan
ctest --preset asan --no-tests=error
