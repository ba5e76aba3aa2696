# The cty fuzz targets: arbitrary bytes as a call sign for the resolver, and as cty data; and
# as cty.csv for the converter, whose Prefix.txt must stay what the program's loader reads.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Seeds: the portable forms the resolver takes apart, and a little of both data forms.
printf 'KH6ABC/4' >"$work/area-digit"
printf 'CE0Y/W1AW/P' >"$work/location"
printf 'N2NL/MM' >"$work/mobile"
printf '3D2RR/QRP/33' >"$work/endings"
printf 'K,United States,291,NA,5,8,37.60,91.87,5.0,AA K =N2NL/MM(7) K0(4)[7] KH6<21.0/157.0>{OC}~10.0~;\n' >"$work/csv"
printf 'Hawaii:  31:  61:  OC:  21.12:  157.48:  10.0:  KH6:\n    AH6,KH6,\n    =KH6ABC(31)[61];\n' >"$work/dat"
bash scripts/run-fuzzer.sh cty_resolver_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 256 "$work"

# The converter: the sample, and values it must refuse (an entity number past ADIF's, a UTC
# offset of no clock, a long name).
mkdir "$work/convert"
cp src/convert_command/testdata/cty_sample.csv "$work/convert/sample"
printf '3B8,Mauritius,99999,AF,39,53,-20.35,-57.50,-4.0,3B8;\n' >"$work/convert/dxcc"
printf '3B8,Mauritius,165,AF,39,53,-20.35,-57.50,-4.00001,3B8 =VER20260603;\n' >"$work/convert/offset"
printf '3B8,%s,165,AF,39,53,-20.35,-57.50,-4.0,3B8;\n' "$(printf 'M%.0s' $(seq 101))" >"$work/convert/name"
bash scripts/run-fuzzer.sh cty_convert_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 4096 "$work/convert"
