# Shared helpers for the end-to-end scripts (sourced, not run).
set -euo pipefail

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits up to $2 seconds (default 10) until file $1 contains the fixed text $3.
e2e_wait_for_text() {
  local file=$1 seconds=${2:-10} text=$3 i
  for ((i = 0; i < seconds * 10; i++)); do
    if [ -f "$file" ] && grep -qF -- "$text" "$file"; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Starts vekora-sim's balance on a pseudo-terminal reached through the link $1/balance,
# its control lines read from $1/sim-control, which stays open on descriptor 3 ("echo
# unplug >&3"); its output goes to $1/sim.out. Call it in the script's own shell.
e2e_start_balance_simulator() {
  local work=$1
  [ -n "${VEKORA_SIM_BIN:-}" ] || e2e_fail "vekora-sim was not built"
  mkfifo "$work/sim-control"
  "$VEKORA_SIM_BIN" --no-print --link "$work/balance" <"$work/sim-control" >"$work/sim.out" 2>&1 &
  exec 3>"$work/sim-control"
  e2e_wait_for_text "$work/sim.out" 10 "$work/balance" || e2e_fail "simulator did not start"
}
