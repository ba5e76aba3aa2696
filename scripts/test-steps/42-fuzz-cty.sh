# The cty fuzz targets: arbitrary bytes as a call sign for the resolver, and as cty data; and
# as cty.csv for the converter, whose Prefix.txt must stay what the program's loader reads.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The fuzzers add what they find to their corpora: copies of the seeds. The resolver's
# (src/cty/seeds): the portable forms it takes apart, and a little of both data forms.
mkdir "$work/resolver" "$work/convert"
cp -R src/cty/seeds/. "$work/resolver"
bash scripts/run-fuzzer.sh cty_resolver_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 256 "$work/resolver"

# The converter's (src/convert_command/seeds): the sample, and values it must refuse (an entity
# number past ADIF's, a UTC offset of no clock, a long name).
cp -R src/convert_command/seeds/. "$work/convert"
bash scripts/run-fuzzer.sh cty_convert_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 4096 "$work/convert"
