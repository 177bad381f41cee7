# Bad command lines, odd files and signals through the real programs: each is refused
# with a message that names the problem and a failing status, and leaves the user's
# files alone.
source "$VEKORA_E2E_DIR/lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vekora-e2e.XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null || true; chmod -R u+w "$work"; rm -rf "$work"' EXIT
export VEKORA_PROFILE="$work/VEK32_V4.INI"
unset DISPLAY
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect NAME STATUS MESSAGE ARGS... : vekora exits with STATUS and says MESSAGE on stderr.
expect() {
  local name=$1 expected=$2 message=$3 status=0
  shift 3
  "$VEKORA_BIN" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
  [ "$status" -eq "$expected" ] || fail "$name: status $status, not $expected ($(cat "$work/err"))"
  grep -qF -- "$message" "$work/err" || fail "$name: no '$message' in: $(cat "$work/err")"
}

printf '[Transmitter]\nbalanceFamily = 3\n' >"$work/a.ini"
cp "$work/a.ini" "$work/a.ini.orig"

# --config-build: the output may not be the input, a folder, a device or a read-only file.
expect "output is the input" 2 "is the settings text itself" \
  --config-build "$work/a.ini" --output "$work/a.ini"
cmp -s "$work/a.ini" "$work/a.ini.orig" || fail "the settings text was overwritten"
expect "second input" 2 "unexpected argument $work/b.ini" \
  --config-build "$work/a.ini" "$work/b.ini" --output "$work/x.vek"
expect "output twice" 2 "--output is given twice" \
  --config-build "$work/a.ini" --output "$work/x.vek" --output "$work/y.vek"
expect "empty output" 2 "usage: --config-build" --config-build "$work/a.ini" --output ""
expect "missing folder" 1 "$work/none/x.vek was not found." \
  --config-build "$work/a.ini" --output "$work/none/x.vek"
mkdir "$work/folder.vek"
expect "output is a folder" 1 "Access to $work/folder.vek was denied." \
  --config-build "$work/a.ini" --output "$work/folder.vek"
echo keep >"$work/locked.vek" && chmod a-w "$work/locked.vek"
expect "read-only output" 1 "Access to $work/locked.vek was denied." \
  --config-build "$work/a.ini" --output "$work/locked.vek"
[ "$(cat "$work/locked.vek")" = keep ] || fail "a read-only file was replaced"
expect "endless settings text" 1 "file too large" \
  --config-build /dev/zero --output "$work/zero.vek"
[ ! -e "$work/x.vek" ] && [ ! -e "$work/y.vek" ] && [ ! -e "$work/zero.vek" ] ||
  fail "a refused build left a file behind"

# A link stays a link; a settings text from a Windows editor (byte order mark, CRLF) is read.
printf '\xef\xbb\xbf[Transmitter]\r\nbalanceFamily = 4\r\n' >"$work/bom.ini"
touch "$work/real.vek" && ln -s real.vek "$work/link.vek"
"$VEKORA_BIN" --config-build "$work/bom.ini" --output "$work/link.vek" 2>"$work/err" ||
  fail "build through a link: $(cat "$work/err")"
[ -L "$work/link.vek" ] || fail "the link was replaced by a file"
"$VEKORA_BIN" --config-show "$work/real.vek" | grep -qxF "balanceFamily = 4" ||
  fail "the file behind the link was not written"
expect "second configuration to show" 2 "unexpected argument extra" \
  --config-show "$work/real.vek" extra

# --replay says when the input ends inside a line (a file with "\n" line ends, say).
printf 'S S 1 g\nS S 2 g\n' >"$work/lf.txt"
expect "unfinished line" 0 "the input ends with 16 bytes" --replay "$work/lf.txt"
[ ! -s "$work/out" ] || fail "an unfinished line was processed"
printf 'S S 1 g\r\n' >"$work/crlf.txt"
for mode in "--replay $work/crlf.txt" "--config-show $work/real.vek"; do
  status=0
  "$VEKORA_BIN" $mode >/dev/full 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] && grep -qF "cannot write to standard output" "$work/err" ||
    fail "$mode on a full disk: status $status ($(cat "$work/err"))"
done

# --headless: a configuration file named alone is used, as the window uses it; an empty
# port is no port; an option given twice is refused.
head -c 10 "$work/real.vek" >"$work/cut.vek"
expect "configuration named alone" 1 "Invalid configuration file." \
  --headless --simulate "$work/cut.vek"
expect "why a configuration is invalid" 1 "$work/cut.vek: file ends inside" \
  --replay "$work/crlf.txt" --config "$work/cut.vek"
expect "two configurations" 2 "unexpected argument" \
  --headless --simulate "$work/cut.vek" --config "$work/real.vek"
expect "empty port" 2 "--port needs a value" --headless --port ""
expect "send twice" 2 "--send is given twice" --headless --simulate --send SI --send S
expect "date before 1900" 2 "from the year 1900" --replay "$work/crlf.txt" --now "1899-12-31 23:59:59"
# An X display that cannot be reached is named, not silently left untyped.
status=0
DISPLAY=:4242 timeout -s INT 3 "$VEKORA_BIN" --headless --simulate >/dev/null 2>"$work/err" || status=$?
grep -qF "cannot reach the X display :4242" "$work/err" || fail "unreachable display: $(cat "$work/err")"

# A closed terminal (SIGHUP) ends the capture cleanly: "Stopped.", status 0, and the
# simulator's folder is gone.
"$VEKORA_BIN" --headless --simulate >"$work/out" 2>"$work/hup.err" &
capture=$!
e2e_wait_for_text "$work/hup.err" 10 "Ctrl+C" || fail "the capture did not start: $(cat "$work/hup.err")"
kill -HUP "$capture"
status=0
wait "$capture" || status=$?
[ "$status" -eq 0 ] && grep -qF "Stopped." "$work/hup.err" || fail "SIGHUP: status $status"
sim_folder=$(sed -n 's/.*Receiving from \(.*\)\/balance .*/\1/p' "$work/hup.err")
[ -n "$sim_folder" ] && [ ! -e "$sim_folder" ] || fail "the simulator's folder '$sim_folder' was left"

# vekora-sim never replaces a file that stands where its link should go.
if [ -n "${VEKORA_SIM_BIN:-}" ]; then
  echo keep >"$work/port"
  status=0
  timeout 5 "$VEKORA_SIM_BIN" --link "$work/port" </dev/null >/dev/null 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] && grep -qF "not a symbolic link" "$work/err" || fail "sim --link: status $status"
  [ "$(cat "$work/port")" = keep ] || fail "vekora-sim replaced the file at its link path"
fi

[ "$failures" -eq 0 ] || exit 1
echo PASS
