#!/bin/sh
# The installed quorvane command. Quorvane reads Prefix.txt from the directory it is started in
# and nowhere else; this starts it in the folder whose Prefix.txt every other command reads too
# (the current directory when one is there, then the user's data folder, then the installed
# data), which quorvane-lookup alone decides, so that the rule lives in one place. Where nothing
# is found anywhere, the program says " 53  File not found" itself, in the current directory.
here=$(dirname "$(readlink -f "$0")")
if folder=$("$here/quorvane-lookup" --data-folder 2>/dev/null); then
  cd "$folder" 2>/dev/null || :
fi
exec "$here/@QUORVANE_BIN_TO_PROGRAM@" "$@"
