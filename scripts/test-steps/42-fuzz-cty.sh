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
# The ADIF reader and annotation (the first byte picks the read size): a log with a header and
# the oddities the round trip must keep, and a mobile record.
mkdir "$work/adif"
printf '\x07free <text>\r\n<ADIF_VER:5>3.1.6<EOH>\r\n<CALL:4>W1AW <QSO_DATE:8>20240101 <EOR>\r\n<call:6:s>dl1abc\n<comment:5><EOR>\n<DXCC:1>5 <eor>\n' >"$work/adif/log"
printf '\x01<CALL:9>VE3XX/MM <COUNTRY:3>FOO<Eor><CALL:6>PIRATE<EOR>' >"$work/adif/mobile"
bash scripts/run-fuzzer.sh adif_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 4096 "$work/adif"
