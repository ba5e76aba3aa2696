# The cty fuzz target: arbitrary bytes as a call sign for the resolver, and as cty data.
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
