#!/usr/bin/env bash
# Typing speed into a real spreadsheet: keys per second that land in LibreOffice Calc with
# no row lost or changed, for the given pauses (ms before each key press, ms before arrow
# keys). Usage: bench/calc_typing_bench.sh BUILD_DIR [ROWS] ["EVENT NAVIGATION"]...
set -euo pipefail
build=$1
rows=${2:-100}
shift $(($# > 1 ? 2 : 1))
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -gt 0 ] || set -- "5 50" "2 0" "1 0"
for pacing in "$@"; do
  echo "pauses $pacing ms: $(CALC_PACING="$pacing" CALC_ROWS="$rows" \
    VEKORA_BIN="$build/src/vekora" VEKORA_E2E_DIR="$root/tests/e2e" \
    bash "$root/tests/platform/run_with_xvfb.sh" bash "$root/tests/e2e/calc_typing.sh" 2>&1 | grep -E '^calc:|FAIL|skipped' | head -1)"
done
