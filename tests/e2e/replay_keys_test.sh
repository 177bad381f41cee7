# The dry run of the keystroke transfer: "--replay ... --keys LAYOUT" prints, for every
# record that would be typed, its key events on a built-in keyboard table.
source "$VEKORA_E2E_DIR/lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vekora-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
replay="$VEKORA_TEST_DATA_DIR/replay"
keys="$VEKORA_TEST_DATA_DIR/keys"

for layout in de us; do
  "$VEKORA_BIN" --replay "$replay/balance_capture.txt" --settings "$replay/modify_filter.ini" \
    --now "2008-03-03 14:05:09" --language 3 --keys "$layout" >"$work/$layout" 2>"$work/err" ||
    e2e_fail "--keys $layout failed: $(cat "$work/err")"
  cmp -s "$work/$layout" "$keys/modify_filter_$layout.txt" ||
    e2e_fail "--keys $layout differs: $(diff "$work/$layout" "$keys/modify_filter_$layout.txt")"
done

# A hand-checked line: "12.35 g" typed with "Add carriage return" (Enter at the end);
# the doubled digit gets the release of key 0 between its two presses.
printf 'S S      11.35 g\r\n' >"$work/line"
printf '[OutputOptions]\nmodifyRecord = 1\n[FormatFields]\nheader = 0\nmacro1 = 0\nmacro2 = 0\nmacro3 = 0\n' >"$work/plain.ini"
"$VEKORA_BIN" --replay "$work/line" --settings "$work/plain.ini" --keys us >"$work/out" 2>"$work/err" ||
  e2e_fail "plain record: $(cat "$work/err")"
grep -q '+31 -00 +31 +BE +33 +35' "$work/out" || e2e_fail "plain record typed as: $(cat "$work/out")"
grep -q '+0D -00$' "$work/out" || e2e_fail "no Enter at the end: $(cat "$work/out")"

# Records that are not typed ("Transfer to other window" off) print nothing.
printf '[OutputOptions]\ntransferToWindow = 0\n' >"$work/off.ini"
"$VEKORA_BIN" --replay "$replay/balance_capture.txt" --settings "$work/off.ini" --keys us >"$work/out" ||
  e2e_fail "transfer off failed"
[ ! -s "$work/out" ] || e2e_fail "typed although the transfer is off: $(cat "$work/out")"

# An unknown layout is refused with the known ones named.
if "$VEKORA_BIN" --replay "$replay/balance_capture.txt" --keys xx >/dev/null 2>"$work/err"; then
  e2e_fail "an unknown layout was accepted"
fi
grep -qF "us, de, fr" "$work/err" || e2e_fail "unknown layout message: $(cat "$work/err")"
# The dry run and the live channels exclude each other.
if "$VEKORA_BIN" --replay "$replay/balance_capture.txt" --keys us --deliver >/dev/null 2>"$work/err"; then
  e2e_fail "--keys was accepted together with --deliver"
fi
grep -qF -- "--deliver" "$work/err" || e2e_fail "--keys with --deliver message: $(cat "$work/err")"
echo "replay --keys: ok"
