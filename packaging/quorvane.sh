#!/bin/sh
# The installed quorvane command. Quorvane reads Prefix.txt from the directory it is started in
# and nowhere else; this starts it in the current directory when a Prefix.txt is there, so a
# user's own data comes first, then in the user's data folder (where a refreshed Prefix.txt
# goes), and otherwise in the directory of the installed data.
here=$(dirname "$(readlink -f "$0")")
if [ ! -e Prefix.txt ]; then
  user_data=${XDG_DATA_HOME:-${HOME:-/nonexistent}/.local/share}/quorvane
  case $user_data in /*) ;; *) user_data=${HOME:-/nonexistent}/.local/share/quorvane ;; esac
  if [ -e "$user_data/Prefix.txt" ]; then
    cd "$user_data" 2>/dev/null || :
  else
    # Without the installed data the program says " 53  File not found" itself.
    cd "$here/@QUORVANE_BIN_TO_DATA@" 2>/dev/null || :
  fi
fi
exec "$here/@QUORVANE_BIN_TO_PROGRAM@" "$@"
