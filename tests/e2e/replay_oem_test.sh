# --replay --oem reads a raw capture in the instrument's code page: 850 by default,
# 437 when the profile says so.
source "$VEKORA_E2E_DIR/lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vekora-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
export VEKORA_PROFILE="$work/VEK32_V4.INI"
unset DISPLAY

printf 'S S     25.0 \xf8C \x9d\r\n' >"$work/capture.raw"
out=$("$VEKORA_BIN" --replay "$work/capture.raw" --oem | tr -d '\r')
[ "$out" = "S S     25.0 °C Ø" ] || e2e_fail "code page 850: got '$out'"

printf '[General]\r\nOemCodePage=437\r\n' >"$VEKORA_PROFILE"
out=$("$VEKORA_BIN" --replay "$work/capture.raw" --oem | tr -d '\r')
[ "$out" = "S S     25.0 °C ¥" ] || e2e_fail "code page 437: got '$out'"

out=$("$VEKORA_BIN" --replay "$work/capture.raw" | tr -d '\r')
[[ "$out" == "S S     25.0 øC "* ]] || e2e_fail "without --oem the bytes are ANSI: got '$out'"
echo PASS
