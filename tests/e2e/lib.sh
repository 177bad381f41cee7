# Shared helpers for the end-to-end scripts (sourced, not run).
set -euo pipefail

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A fresh work folder per test, removed at exit.
e2e_workdir() {
  local dir
  dir=$(mktemp -d "${TMPDIR:-/tmp}/vekora-e2e.XXXXXX")
  trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "'"$dir"'"' EXIT
  echo "$dir"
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

# Starts a private Xvfb on a free display and exports DISPLAY. Needs -noreset so that a
# keyboard layout chosen with setxkbmap stays in force between clients.
e2e_start_xvfb() {
  local display
  for display in $(seq 90 130); do
    if [ ! -e "/tmp/.X11-unix/X$display" ] && [ ! -e "/tmp/.X$display-lock" ]; then
      Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
      local i
      for ((i = 0; i < 50; i++)); do
        [ -e "/tmp/.X11-unix/X$display" ] && break
        sleep 0.1
      done
      export DISPLAY=":$display"
      return 0
    fi
  done
  e2e_fail "no free X display"
}
