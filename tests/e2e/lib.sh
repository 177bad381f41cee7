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
