#!/usr/bin/env bash
# Runs a test program against a private Xvfb (on a display number of its own choosing,
# -noreset so that a keyboard layout set with setxkbmap stays in force between clients).
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb not installed: skipping $1"
  exit 0
fi
displayfile=$(mktemp)
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp -noreset 4>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do
  [ -s "$displayfile" ] && break
  sleep 0.05
done
[ -s "$displayfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$displayfile")"
"$@"
