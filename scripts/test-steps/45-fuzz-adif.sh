# The ADIF fuzz target: arbitrary bytes as a log, read, annotated and written back; the round
# trip must hold for every log the reader takes.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The ADIF reader and annotation (the first byte picks the read size): a log with a header and
# the oddities the round trip must keep, and a mobile record.
printf '\x07free <text>\r\n<ADIF_VER:5>3.1.6<EOH>\r\n<CALL:4>W1AW <QSO_DATE:8>20240101 <EOR>\r\n<call:6:s>dl1abc\n<comment:5><EOR>\n<DXCC:1>5 <eor>\n' >"$work/log"
printf '\x01<CALL:9>VE3XX/MM <COUNTRY:3>FOO<Eor><CALL:6>PIRATE<EOR>' >"$work/mobile"
# Header text that shows an <EOR>, stray '<' between fields and after the last record, a tag cut
# by the end of the log, a header field longer than the log.
printf '\x02Each QSO ends in <EOR>.\n<ADIF_VER:5>3.1.6<EOH>\n<CALL:4>W1AW a < b <-- x <CALL 4><EOR>\n<-- end\n' >"$work/stray"
printf '\x03Exported\n<CALL:4>W1AW<EOR>\n<CALL:4>K1AB<EOR><CALL' >"$work/cut"
printf '\x00Log <PROGRAMID:99>x<EOH>\n<CALL:4>W1AW<EOR>' >"$work/longheader"
# A mobile record's stale COUNTRY removed between an open '<' ("<EOMATE") and "r>": the two
# must not join into a tag.
printf '\x07<EOH>\r\n<CALL:4>:/AME<EOMATE<COUNTRY:6>FOO<Eor><CALL:6>PI~RADE<EOR>\n' >"$work/joined"
# The fields DISTANCE and BAND come from: locators of each length with an extension, the long
# path, frequencies in a band, outside every band and no number; a DISTANCE and a BAND there.
printf '\x05<EOH>\n<CALL:4>W1AW <MY_GRIDSQUARE:4>FN31 <GRIDSQUARE:8>JN48qm12 <GRIDSQUARE_EXT:2>ab <ANT_PATH:1>L <FREQ:6>14.074 <EOR>\n<CALL:4>DL1A <MY_GRIDSQUARE:2>JN <GRIDSQUARE:5>JN58x <FREQ:4>1e10 <BAND:3>20M <DISTANCE:2>12 <EOR>\n<freq:3>-54 <gridsquare:10>AA00aa00AA <eor>\n' >"$work/geo"
bash scripts/run-fuzzer.sh adif_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 4096 "$work"
