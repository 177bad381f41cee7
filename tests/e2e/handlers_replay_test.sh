# The offline replay of the generic transmitter, the laboratory meters and the moisture
# analyzer: each captured printout, with its settings text, gives the expected rows.
source "$VEKORA_E2E_DIR/lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vekora-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
data="$VEKORA_TEST_DATA_DIR"

for name in generic generic-separator meter density benchtop report journal host; do
  "$VEKORA_BIN" --replay "$data/handlers-$name.txt" --settings "$data/handlers-$name.ini" \
    --now "2008-03-03 14:05:09" >"$work/out" 2>"$work/err" ||
    e2e_fail "$name: $(cat "$work/err")"
  cmp -s "$work/out" "$data/handlers-$name.expected.txt" ||
    e2e_fail "$name differs: $(diff "$work/out" "$data/handlers-$name.expected.txt")"
done

# A settings text naming a field that the model's block does not have is refused.
printf '[InstrumentFormat.14]\nwithMacro = 1\n' >"$work/basic.ini"
if "$VEKORA_BIN" --replay "$data/handlers-meter.txt" --settings "$work/basic.ini" \
  >/dev/null 2>"$work/err"; then
  e2e_fail "a macro switch was accepted for a basic block"
fi
grep -qF "withMacro" "$work/err" || e2e_fail "message for the basic block: $(cat "$work/err")"
echo "replay of modes 1 to 3: ok"
