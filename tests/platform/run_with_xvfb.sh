#!/usr/bin/env bash
# Runs a command against a private Xvfb on a free display number of its own (57..89, so
# that the displays other people use stay untouched), with -noreset so that a keyboard
# layout set with setxkbmap stays in force between clients. Prints a notice and succeeds
# when Xvfb is not installed.
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb not installed: skipping $*"
  exit 0
fi
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true' EXIT
for display in $(seq 57 89); do
  [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ] && continue
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    # Another test may have taken the same number a moment earlier: then this one exits.
    kill -0 "$xvfb" 2>/dev/null || break
    if [ -e "/tmp/.X11-unix/X$display" ]; then
      break
    fi
    sleep 0.05
  done
  if kill -0 "$xvfb" 2>/dev/null && [ -e "/tmp/.X11-unix/X$display" ]; then
    export DISPLAY=":$display"
    "$@"
    exit $?
  fi
  xvfb=""
done
echo "no free X display" >&2
exit 1
