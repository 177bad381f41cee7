# Headless capture and its ports: a COM number of the configuration opened through the
# profile's "Ports" section, a port that another program holds, a COM number that names
# no device, the built-in simulator, and options that do not go together.
source "$VEKORA_E2E_DIR/lib.sh"
# The work folder is made here: a trap set inside $(...) would fire when that subshell ends.
work=$(mktemp -d "${TMPDIR:-/tmp}/vekora-e2e.XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
# A private profile, and no display: nothing may be typed into a desktop.
export VEKORA_PROFILE="$work/VEK32_V4.INI"
unset DISPLAY
e2e_start_balance_simulator "$work"

# COM5 of the configuration is the device that the profile names for it; the banner
# shows the settings with their COM number.
printf '[Ports]\r\nCOM5=%s\r\n' "$work/balance" >"$VEKORA_PROFILE"
printf '[SerialSettings]\nportIndex = 4\n' >"$work/com5.ini"
"$VEKORA_BIN" --headless --settings "$work/com5.ini" --send SI >"$work/out" 2>"$work/err" &
capture=$!
e2e_wait_for_text "$work/out" 10 "S S " || e2e_fail "nothing through COM5: $(cat "$work/err")"
grep -qF "(COM5,9600,1,8,N)" "$work/err" || e2e_fail "banner without COM5: $(cat "$work/err")"

# While that capture holds the port, a second one cannot open it: three attempts with
# a pause before each, message 1401, a failing exit status.
start=$(date +%s%N)
status=0
"$VEKORA_BIN" --headless --port "$work/balance" >/dev/null 2>"$work/held" || status=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$status" -eq 1 ] || e2e_fail "a held port gave exit status $status"
grep -qF "The selected COM port is either not supported or is being used by another device." \
  "$work/held" || e2e_fail "no message 1401: $(cat "$work/held")"
[ "$elapsed_ms" -ge 700 ] || e2e_fail "gave up after $elapsed_ms ms, before three attempts"
kill -TERM "$capture"
wait "$capture" || e2e_fail "the first capture did not stop cleanly"

# A COM number that the profile does not assign is named in the message.
printf '[SerialSettings]\nportIndex = 6\n' >"$work/com7.ini"
status=0
"$VEKORA_BIN" --headless --settings "$work/com7.ini" >/dev/null 2>"$work/com7" || status=$?
[ "$status" -eq 1 ] || e2e_fail "an unassigned COM7 gave exit status $status"
grep -qF "COM7 is not assigned" "$work/com7" || e2e_fail "COM7 not named: $(cat "$work/com7")"

# The built-in simulator answers the command given with --send.
"$VEKORA_BIN" --headless --simulate --send SI >"$work/sim-out" 2>"$work/sim-err" &
capture=$!
e2e_wait_for_text "$work/sim-out" 10 "S S " || e2e_fail "no line from --simulate: $(cat "$work/sim-err")"
kill -INT "$capture"
wait "$capture" || e2e_fail "the simulated capture did not stop cleanly"

# Options that exclude each other are usage errors (status 2).
for options in "--port $work/balance --simulate" "--config a.vek --settings b.ini" "--port"; do
  status=0
  # shellcheck disable=SC2086 # the options are split on purpose
  "$VEKORA_BIN" --headless $options >/dev/null 2>&1 || status=$?
  [ "$status" -eq 2 ] || e2e_fail "'$options' gave exit status $status"
done

echo "quit" >&3
echo PASS
