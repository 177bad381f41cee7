# The transfer file through the live channels (--replay ... --deliver) without a display:
# records appended as they are, a deleted file reported and not recreated, and the error
# lines silenced by the profile's "Show Transfer-to-File errors" (STTFE).
source "$VEKORA_E2E_DIR/lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vekora-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT

deliver() { # PROFILE_TEXT: replays $work/lines with $work/settings.ini into $work/shown
  printf '%b' "$1" >"$work/profile.ini"
  env -u DISPLAY "$VEKORA_BIN" --replay "$work/lines" --settings "$work/settings.ini" --deliver \
    --profile "$work/profile.ini" >"$work/shown" 2>"$work/err" ||
    e2e_fail "--deliver failed: $(cat "$work/err")"
}

printf 'S S      1.00 g\r\nS S      2.00 g\r\n' >"$work/lines"
cat >"$work/settings.ini" <<INI
[OutputOptions]
addCarriageReturn = 0
transferToWindow = 0
transferToFile = 1
transferFileName = "$work/records.txt"
INI

# Without "Add carriage return" the records follow each other with nothing between.
printf 'old' >"$work/records.txt"
deliver '[General]\n'
[ "$(cat "$work/records.txt")" = "oldS S      1.00 gS S      2.00 g" ] ||
  e2e_fail "transfer file: $(cat -A "$work/records.txt")"

# A deleted file: one error line per record after the record itself, nothing recreated.
rm "$work/records.txt"
deliver '[General]\nSTTFE=1\n'
[ ! -e "$work/records.txt" ] || e2e_fail "the deleted transfer file was recreated"
error="Error     Transfer to File     $work/records.txt     File not found."
[ "$(grep -cF "$error" "$work/shown")" = 2 ] || e2e_fail "error lines: $(cat "$work/shown")"
[ "$(sed -n 2p "$work/shown" | tr -d '\r')" = "$error" ] || e2e_fail "order: $(cat "$work/shown")"

# With STTFE=0 failures are silent; the records are still shown.
deliver '[General]\nSTTFE=0\n'
! grep -qF "Error" "$work/shown" || e2e_fail "error shown with STTFE=0: $(cat "$work/shown")"
[ "$(grep -c "g" "$work/shown")" = 2 ] || e2e_fail "records not shown: $(cat "$work/shown")"
echo "replay transfer file: ok"
