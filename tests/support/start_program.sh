#!/usr/bin/env bash
# Starts the program without a display in a throw-away home, lets it run briefly and closes it.
# Passes when it ran until closed and printed no warning of Qt.
set -u
prog=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config QT_QPA_PLATFORM=offscreen
log=$home/out.txt
"$prog" >"$log" 2>&1 &
pid=$!
sleep 2
if ! kill -0 $pid 2>/dev/null; then
  echo "program ended early:"; cat "$log"; wait $pid; exit 1
fi
kill -TERM $pid
wait $pid
if grep -Ei 'warning|critical|fatal|error' "$log"; then exit 1; fi
exit 0
