# The program types replayed records into another X client's focused window through the
# live keystroke channel (--replay ... --deliver), on "us" and "de", and appends them to the
# transfer file. The receiver writes every character it gets, tokens as "[Tab]" etc.
source "$VEKORA_E2E_DIR/lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vekora-e2e.XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
[ -n "${DISPLAY:-}" ] || e2e_fail "run me through tests/platform/run_with_xvfb.sh"

# type_into LAYOUT LINES_FILE EXPECTED: the receiver must get exactly EXPECTED.
type_into() {
  local layout=$1 lines=$2 expected=$3
  setxkbmap -layout "$layout" || e2e_fail "setxkbmap $layout"
  "$VEKORA_X_RECEIVER" >"$work/received" 2>&1 &
  local receiver=$!
  e2e_wait_for_text "$work/received" 10 "ready" || e2e_fail "the receiver did not get the focus"
  "$VEKORA_BIN" --replay "$lines" --settings "$work/typed.ini" --deliver >"$work/shown" 2>"$work/err" ||
    e2e_fail "--deliver failed: $(cat "$work/err")"
  local got
  for _ in $(seq 50); do
    got=$(sed '1s/^ready//' "$work/received" | tr -d '\n')
    if [ "$got" = "$expected" ]; then break; fi
    sleep 0.1
  done
  kill "$receiver"
  wait "$receiver" 2>/dev/null || true
  [ "$got" = "$expected" ] || e2e_fail "$layout: typed \"$got\", expected \"$expected\""
}

: >"$work/transfer.txt"
cat >"$work/typed.ini" <<INI
[OutputOptions]
transferToFile = 1
transferFileName = "$work/transfer.txt"
INI

# Tokens, doubled digits, Shift latch, navigation rows.
printf '12.35[Tab]g\r\n1100.77[Tab]00[Down][Left]\r\n[+][Tab]Ab\r\n' >"$work/us.txt"
type_into us "$work/us.txt" \
  "12.35[Tab]g[Enter]1100.77[Tab]00[Down][Left][Enter][+][Tab]Ab[Enter]"

# AltGr characters on "de", and characters the keymap has no key for (code page 1252).
printf 'z@\x80y\r\n\xb5\xb0\xb2\r\n' >"$work/de.txt"
type_into de "$work/de.txt" "z@€y[Enter]µ°²[Enter]"
printf '\xb0 \xb5\r\n' >"$work/us2.txt"
type_into us "$work/us2.txt" "° µ[Enter]"

# Every record was also appended to the transfer file, with its CR LF.
expected_file=$(printf '12.35[Tab]g\r\n1100.77[Tab]00[Down][Left]\r\n[+][Tab]Ab\r\nz@\x80y\r\n\xb5\xb0\xb2\r\n\xb0 \xb5\r\n')
[ "$(cat "$work/transfer.txt")" = "$expected_file" ] || e2e_fail "transfer file: $(cat -A "$work/transfer.txt")"

# A deleted transfer file is not recreated; the error line is shown instead.
rm "$work/transfer.txt"
"$VEKORA_BIN" --replay "$work/us2.txt" --settings "$work/typed.ini" --deliver >"$work/shown" 2>/dev/null
[ ! -e "$work/transfer.txt" ] || e2e_fail "the deleted transfer file was recreated"
grep -qF "Error     Transfer to File     $work/transfer.txt     File not found." "$work/shown" ||
  e2e_fail "no error line: $(cat "$work/shown")"
echo "x11 typing: ok"
