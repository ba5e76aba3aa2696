# quorvane-lookup's whole input path: a small data file and the entries together, in each mode.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Seeds: the first byte picks the mode (1 --fields, 2 --cty, 4 entries as arguments), the
# second gives the data's length in fours, then the data and the entries.
prefix='Prefix\tEntity\tDXCC\tCont\tCQ\tITU\tUTC\tPrefixes\r\nDL\tGermany\t230\tEU\t14\t28\t-1.0\tDL DA\r\nK\tUnited States\t291\tNA\t5\t8\t5.0\tK W N\r\n'
cty='K,United States,291,NA,5,8,37.60,91.87,5.0,AA K N W =N2NL/MM(7);\nDL,Germany,230,EU,14,28,51.00,-10.00,-1.0,DA DL;\n'
# The data's length rounded up to a multiple of four, padded with blanks at its last line's end.
seed() {
  local name=$1 options=$2 data=$3 entries=$4
  local bytes length
  bytes=$(printf "$data" | wc -c)
  length=$(((bytes + 3) / 4))
  {
    printf "\\x$(printf %02x "$options")\\x$(printf %02x "$length")"
    printf "$data"
    head -c $((length * 4 - bytes)) /dev/zero | tr '\0' ' '
    printf "$entries"
  } >"$work/$name"
}
seed prefix 0 "$prefix" 'dl1abc\n\tdl\x1b[2Jk\r\nw1aw\bq\n'
seed fields 1 "$prefix" '"k w\ndl\r\n'
# A prefix list ending in the words of the answer "not found" is still a found line.
seed fields-words 1 'Prefix\tEntity\r\nDL\tGermany\t230\tEU\t14\t28\t-1.0\tDL Prefix not found.\r\n' 'dl\n'
seed cty 2 "$cty" 'W1AW\nN2NL/MM\nDL1ABC/P\n'
seed cty-fields 3 "$cty" 'dl1abc\nk\xc2\x9b\n'
seed arguments 4 "$prefix" 'dl\x00k\rw\x00'
bash scripts/run-fuzzer.sh lookup_command_fuzz "${QUORVANE_FUZZ_SECONDS:-30}" 1024 "$work"
