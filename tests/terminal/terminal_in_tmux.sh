#!/usr/bin/env bash
# Runs terminal_demo on the POSIX console host inside tmux (a real terminal emulator) at 60 x 25,
# types into it with send-keys and reads text, colours, cursor and title back. Every check
# polls the screen until it shows what is expected or a few seconds have passed.
#
#   terminal_in_tmux.sh path/to/quorvane_terminal_demo
set -euo pipefail

demo=$1
if ! command -v tmux >/dev/null; then
  echo "tmux is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

socket="quorvane-terminal-$$"
work=$(mktemp -d)
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $1" >&2
  echo "--- screen:" >&2
  tmux_ capture-pane -p -t "$session" >&2 || true
  failures=$((failures + 1))
}

# wait_for TEXT [capture options]: the screen (as capture-pane prints it) contains TEXT.
wait_for() {
  local text=$1
  shift
  for _ in $(seq 1 100); do
    [[ $(tmux_ capture-pane -p "$@" -t "$session") == *"$text"* ]] && return 0
    sleep 0.05
  done
  return 1
}

# wait_for_format FORMAT VALUE: tmux's #{...} format gives VALUE.
wait_for_format() {
  for _ in $(seq 1 100); do
    [[ $(tmux_ display-message -p -t "$session" "$1") == "$2" ]] && return 0
    sleep 0.05
  done
  return 1
}

# start NAME: the demo in a new 60 x 25 session; afterwards the shell reports the exit status
# and whether the terminal modes are as they were.
start() {
  session=$1
  tmux_ new-session -d -s "$session" -x 60 -y 25 \
    "export QUORVANE_DEMO_PID_FILE='$work/$session.pid'; before=\$(stty -g); '$demo';
     echo EXIT=\$?; [ \"\$(stty -g)\" = \"\$before\" ] && echo MODES=SAME; sleep 60"
  wait_for "Line:" || fail "$session: the demo did not start"
}

e=$'\e'

# --- drawing, colours, title -----------------------------------------------------------------
start main
wait_for_format '#{pane_title}' "Terminal demo" || fail "title not set"
wait_for "Colours:  ${e}[30m0${e}[34m1${e}[32m2${e}[36m3${e}[31m4${e}[35m5${e}[33m6${e}[37m7${e}[90m8${e}[94m9${e}[92mA${e}[96mB${e}[91mC${e}[95mD${e}[93mE${e}[97mF" -e ||
  fail "foreground colours"
for pair in 44m1 42m2 46m3 41m4 45m5 43m6 47m7 100m8 104m9 102mA 106mB 101mC 105mD 103mE 107mF; do
  wait_for "${e}[$pair" -e || fail "background colour $pair"
done
# Escape sequences held in cells are shown, never obeyed.
wait_for "Data:     ←]2;pwned•←[31mX�2J�|" || fail "cells holding escape sequences"
wait_for_format '#{pane_title}' "Terminal demo" || fail "a cell changed the title"
wait_for "${e}[92mLine: " -e || fail "prompt colour"

# --- keys ------------------------------------------------------------------------------------
tmux_ send-keys -t main -l "dl1abc"
wait_for "Line: dl1abc" || fail "typed text"
tmux_ send-keys -t main BSpace
wait_for "Line: dl1ab " -N || fail "Backspace"
wait_for_format '#{cursor_x},#{cursor_y},#{cursor_flag}' "11,4,1" || fail "cursor after Backspace"
for key in "Up:48 char 00 state 0100" "F1:3B char 00 state 0000" "End:4F char 00 state 0100" \
  "Escape:01 char 00 state 0000" "C-c:2E char 03 state 0008" "M-x:2D char 78 state 0002"; do
  tmux_ send-keys -t main "${key%%:*}"
  wait_for "Key: scan ${key#*:}" || fail "key ${key%%:*}"
done
wait_for "Line: dl1ab " -N || fail "keys without characters changed the line"
tmux_ send-keys -t main Enter
wait_for "You typed: dl1ab" || fail "Enter"

# --- a smaller terminal shows the top-left part, redrawn ---------------------------------------
tmux_ resize-window -t main -x 40 -y 20
wait_for_format '#{window_width}x#{window_height}' "40x20" || fail "resize"
wait_for "Colours:  0123456789ABCDEF    0123456789" || fail "redraw after the resize"

# --- the way out -------------------------------------------------------------------------------
tmux_ send-keys -t main -l q
tmux_ send-keys -t main Enter
wait_for "EXIT=0" || fail "exit status"
wait_for "MODES=SAME" || fail "terminal modes not restored"
wait_for_format '#{cursor_flag}' "1" || fail "cursor not shown again"

start term
kill -TERM "$(cat "$work/term.pid")"
wait_for "EXIT=143" || fail "SIGTERM"
wait_for "MODES=SAME" || fail "terminal modes not restored after SIGTERM"
wait_for "Line:" || fail "the screen was not left as it was"

start hangup
kill -HUP "$(cat "$work/hangup.pid")"
wait_for "EXIT=129" || fail "SIGHUP"
wait_for "MODES=SAME" || fail "terminal modes not restored after SIGHUP"

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all terminal checks passed"
