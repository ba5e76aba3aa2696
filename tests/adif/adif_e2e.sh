#!/usr/bin/env bash
# quorvane-adif end to end on a CR LF log, as the Windows step runs it under Wine (the unit
# tests cover the rest): the default cty.csv found in the current directory, the log filled
# byte for byte as expected, the report alone with the log sent to the null device (NUL under
# Wine), a bad log leaving its file as it was with exit code 1, and a closed output ending the
# run quietly.
#
#     bash tests/adif/adif_e2e.sh COMMAND...   (e.g. wine build/mingw/quorvane-adif.exe)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir/data/cty.csv" "$here/crlf-log.adi" "$work/"
cd "$work"

"$@" -o filled.adi crlf-log.adi 2>summary.txt
cmp filled.adi "$here/crlf-log-filled.adi"
tr -d '\r' <summary.txt | grep -qx \
  'quorvane-adif: 3 records: 2 filled, 0 kept, 1 unresolved, 0 invalid, 1 mobile'

# The report alone: the log goes to the null device, written as it is, and nothing is left.
null=/dev/null
[[ ${1##*/} == wine* ]] && null=NUL
"$@" -o "$null" --report report.tsv crlf-log.adi 2>/dev/null
tr -d '\r' <report.tsv | grep -q '^3	Q1		unresolved$'
ls -A | sort | tr '\n' ' ' | grep -qx 'crlf-log.adi cty.csv filled.adi report.tsv summary.txt '
rm report.tsv

printf 'x<EOH>\r\n<CALL:5>K1ABC<NOTES:99>short<EOR>\r\n' >bad.adi
cp bad.adi bad-before.adi
status=0
"$@" --in-place bad.adi 2>error.txt || status=$?
[[ $status == 1 ]] || { echo "exit code $status on a bad log, not 1" >&2; exit 1; }
tr -d '\r' <error.txt | grep -q 'record 1 (byte 21): the field NOTES declares 99 bytes'
cmp bad.adi bad-before.adi
ls -A | sort | tr '\n' ' ' | grep -qx 'bad-before.adi bad.adi crlf-log.adi cty.csv error.txt filled.adi summary.txt '
# A reader that stops early (`| head`) ends the run quietly, with a shell's 141 as SIGPIPE does.
{
  cat crlf-log.adi
  records=$(sed '1,/<[Ee][Oo][Hh]>/d' crlf-log.adi)
  for _ in $(seq 2000); do printf '%s\r\n' "$records"; done
} >long.adi
set +o pipefail
"$@" long.adi 2>pipe-error.txt | head -c 100 >/dev/null
status=${PIPESTATUS[0]}
set -o pipefail
[[ $status == 141 ]] || { echo "exit code $status on a closed pipe, not 141" >&2; exit 1; }
[[ ! -s pipe-error.txt ]] || { echo "a message on a closed pipe:" >&2; cat pipe-error.txt >&2; exit 1; }
rm long.adi pipe-error.txt
echo "quorvane-adif end to end: passed"
