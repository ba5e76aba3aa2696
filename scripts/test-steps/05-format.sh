# Every C++ source and header as .clang-format lays it out; prints the files that differ.
set -euo pipefail
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files as .clang-format lays them out"
