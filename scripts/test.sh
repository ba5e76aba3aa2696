#!/usr/bin/env bash
# Builds Quorvane and runs every test: installs what the machine lacks, then runs each step of
# scripts/test-steps in order. Any failing step fails the whole run, and so does a test layer
# that ran nothing.
#
#   scripts/test.sh               every step
#   scripts/test.sh STEP ...      the steps named, in their order: a step's file name, with or
#                                 without .sh, its number or the name after it (10-unit.sh, 10,
#                                 unit, fuzz-adif, windows)
set -euo pipefail
cd "$(dirname "$0")/.."

steps=()
for wanted in "$@"; do
  found=""
  for step in scripts/test-steps/*.sh; do
    name=${step##*/}
    name=${name%.sh}
    if [[ $wanted == "$name" || $wanted == "$name.sh" || $wanted == "${name%%-*}" ||
          $wanted == "${name#*-}" ]]; then
      found=$step
    fi
  done
  if [[ -z $found ]]; then
    echo "test.sh: no step $wanted; the steps are:" $(cd scripts/test-steps && ls *.sh) >&2
    exit 2
  fi
  steps+=("$found")
done
if ((${#steps[@]} == 0)); then
  steps=(scripts/test-steps/*.sh)
fi

bash scripts/install-deps.sh

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
for step in "${steps[@]}"; do
  echo "=== ${step##*/}"
  start=$SECONDS
  bash "$step" 2>&1 | tee "$logs/${step##*/}"
  echo "=== ${step##*/} passed in $((SECONDS - start)) s"
done

# A layer that registered no tests, or skipped them all, leaves its step green: each layer must
# show in its step's output that it ran. Each line (in step order): the layer, its step, what
# it prints.
missing=0
while IFS='|' read -r layer step pattern; do
  [[ -e "$logs/$step" || $# -eq 0 ]] || continue
  if ! grep -Eq "$pattern" "$logs/$step" 2>/dev/null; then
    echo "No $layer ran: \"$pattern\" is missing from the output of $step." >&2
    missing=1
  fi
done <<'LAYERS'
source format check|05-format.sh|^format: [1-9][0-9]* files as
unit tests|10-unit.sh|tests passed, 0 tests failed out of [1-9]
end-to-end tests|10-unit.sh|Test +#[0-9]+: e2e\.native \.* +Passed
quorvane-lookup end-to-end tests|10-unit.sh|Test +#[0-9]+: lookup_e2e\.native \.* +Passed
HTTP client against a local server|10-unit.sh|Test +#[0-9]+: http\.native \.* +Passed
Python module tests|10-unit.sh|Test +#[0-9]+: python_module \.* +Passed
unit tests under the sanitizers|20-sanitizers.sh|tests passed, 0 tests failed out of [1-9]
data-file fuzzing|40-fuzz.sh|stat::number_of_executed_units: [1-9]
typed-line fuzzing|41-fuzz-line-editor.sh|stat::number_of_executed_units: [1-9]
cty fuzzing|42-fuzz-cty.sh|stat::number_of_executed_units: [1-9]
terminal fuzzing|43-fuzz-terminal.sh|stat::number_of_executed_units: [1-9]
dated-engine fuzzing|44-fuzz-clublog.sh|stat::number_of_executed_units: [1-9]
ADIF fuzzing|45-fuzz-adif.sh|stat::number_of_executed_units: [1-9]
quorvane-lookup fuzzing|46-fuzz-lookup.sh|stat::number_of_executed_units: [1-9]
unit tests under Wine|60-windows.sh|\[  PASSED  \] [1-9][0-9]* tests?\.
end-to-end tests under Wine|60-windows.sh|Test +#[0-9]+: e2e\.wine \.* +Passed
quorvane-lookup end-to-end tests under Wine|60-windows.sh|Test +#[0-9]+: lookup_e2e\.wine \.* +Passed
console probe under Wine|60-windows.sh|Test +#[0-9]+: win32_console\.wine \.* +Passed
HTTP client under Wine|60-windows.sh|Test +#[0-9]+: http\.wine \.* +Passed
quorvane-adif under Wine|60-windows.sh|^quorvane-adif end to end: passed
quorvane-lookup --clublog under Wine|60-windows.sh|^cty\.xml\.gz: answered as expected
release archive's data under Wine|60-windows.sh|^archive: quorvane-lookup --cty answers from the shipped cty.csv
installed library, from C and C++|65-library.sh|^library: C through pkg-config and C\+\+ through find_package
library taken in with add_subdirectory|65-library.sh|^library: taken in with add_subdirectory, installs the library alone
same answers from the command, C and Python|65-library.sh|^same answers: [1-9]
installed packages|70-package.sh|^packages: .* installed, tried and purged
LAYERS
if ((missing)); then
  exit 1
fi
if (($# == 0)); then
  echo "All test steps passed."
else
  echo "The steps named passed."
fi
