#!/bin/sh
# The installed quorvane command. Quorvane reads Prefix.txt from the directory it is started in
# and nowhere else; this starts it in the current directory when a Prefix.txt is there, so a
# user's own data comes first, and otherwise in the directory of the installed data.
here=$(dirname "$(readlink -f "$0")")
if [ ! -e Prefix.txt ]; then
  # Without the installed data the program says " 53  File not found" itself.
  cd "$here/@QUORVANE_BIN_TO_DATA@" 2>/dev/null || :
fi
exec "$here/@QUORVANE_BIN_TO_PROGRAM@" "$@"
