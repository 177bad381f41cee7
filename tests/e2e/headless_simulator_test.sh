# Headless capture against the stand-alone simulator over a real pseudo-terminal:
# "--send S" reaches the balance, its weight line reaches standard output, Ctrl+C ends
# the capture cleanly.
source "$VEKORA_E2E_DIR/lib.sh"
# The work folder is made here: a trap set inside $(...) would fire when that subshell ends.
work=$(mktemp -d "${TMPDIR:-/tmp}/vekora-e2e.XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
# A private profile, and no display: nothing may be typed into a desktop.
export VEKORA_PROFILE="$work/VEK32_V4.INI"
unset DISPLAY
e2e_start_balance_simulator "$work"

"$VEKORA_BIN" --headless --port "$work/balance" --send S >"$work/out" 2>"$work/err" &
capture=$!
e2e_wait_for_text "$work/out" 10 "S S " || e2e_fail "no weight line: $(cat "$work/err")"
grep -qE '^S S +[0-9]+\.[0-9]{3} g$' "$work/out" || e2e_fail "malformed line: $(cat "$work/out")"
grep -qF "Ctrl+C" "$work/err" || e2e_fail "the capture did not say where lines go"

# A line sent by the balance on its own also arrives.
echo "send I2 A \"E2E\"" >&3
e2e_wait_for_text "$work/out" 10 'I2 A "E2E"' || e2e_fail "unsolicited line missing"

# Unplug: the capture says so and keeps running; replug: it reconnects by itself.
echo "unplug" >&3
e2e_wait_for_text "$work/err" 10 "was lost" || e2e_fail "no message about the lost port"
echo "replug" >&3
e2e_wait_for_text "$work/err" 10 "is back" || e2e_fail "did not reconnect: $(cat "$work/err")"
echo "send S S     99.999 g" >&3
e2e_wait_for_text "$work/out" 10 "99.999 g" || e2e_fail "nothing received after the replug"

kill -INT "$capture"
status=0
wait "$capture" || status=$?
[ "$status" -eq 0 ] || e2e_fail "capture ended with status $status"

# Delivery per the settings: the record goes to the transfer file as well as to
# standard output. (The transfer file is chosen, and so created, beforehand.)
: >"$work/records.txt"
cat >"$work/settings.ini" <<INI
[OutputOptions]
transferToFile = 1
transferFileName = "$work/records.txt"
INI
"$VEKORA_BIN" --headless --port "$work/balance" --settings "$work/settings.ini" --send SI \
  >"$work/out2" 2>"$work/err2" &
capture=$!
e2e_wait_for_text "$work/records.txt" 10 "S S " || e2e_fail "no record in the file: $(cat "$work/err2")"
grep -qF "S S " "$work/out2" || e2e_fail "no record on standard output"
kill -TERM "$capture"
status=0
wait "$capture" || status=$?
[ "$status" -eq 0 ] || e2e_fail "SIGTERM ended the capture with status $status"

# A port that does not exist is reported, with a failing exit status.
status=0
"$VEKORA_BIN" --headless --port "$work/missing" >/dev/null 2>"$work/err3" || status=$?
[ "$status" -ne 0 ] || e2e_fail "a missing port was reported as success"
grep -qF "COM port" "$work/err3" || e2e_fail "no port message: $(cat "$work/err3")"

echo "quit" >&3
echo PASS
