# Types records into a real spreadsheet (LibreOffice Calc under Xvfb) through the program
# and reads the cells back over UNO: doubled digits, Tab/Enter rows, Down/Left rows.
# Skips (status 77) when Calc is not installed (scripts/setup with VEKORA_SETUP_CALC=1).
# With CALC_ROWS=N it types N rows more and reports keys per second that landed;
# CALC_PACING="EVENT NAVIGATION" sets the pauses (ms) through a profile file.
source "$VEKORA_E2E_DIR/lib.sh"
if ! command -v soffice >/dev/null || ! /usr/bin/python3 -c "import uno" 2>/dev/null; then
  echo "LibreOffice Calc with python3-uno is not installed: skipped"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/vekora-calc.XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null || true; sleep 0.5; rm -rf "$work"' EXIT
[ -n "${DISPLAY:-}" ] || e2e_fail "run me through tests/platform/run_with_xvfb.sh"
setxkbmap -layout us

# A private profile: no completion from the column, no autocorrection, English numbers,
# no tip of the day.
mkdir -p "$work/profile/user"
cat >"$work/profile/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Input"><prop oor:name="AutoInput" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>en-US</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooLocale" oor:op="fuse"><value>en-US</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/AutoCorrect"><prop oor:name="UseReplacementTable" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/AutoCorrect"><prop oor:name="TwoCapitalsAtStart" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/AutoCorrect"><prop oor:name="CapitalAtStartSentence" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/AutoCorrect"><prop oor:name="ChangeOrdinalNumber" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/AutoCorrect"><prop oor:name="ChangeDash" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
XCU
port=$((20000 + RANDOM % 20000))
soffice -env:UserInstallation="file://$work/profile" --calc --norestore --nologo \
  --accept="socket,host=127.0.0.1,port=$port;urp;" >"$work/office.log" 2>&1 &
window=""
for _ in $(seq 150); do
  window=$(xdotool search --onlyvisible --class "libreoffice" 2>/dev/null | tail -n1 || true)
  if [ -n "$window" ]; then break; fi
  sleep 0.2
done
[ -n "$window" ] || e2e_fail "Calc did not open a window: $(cat "$work/office.log")"
/usr/bin/python3 "$VEKORA_E2E_DIR/calc_cells.py" "$port" 1 1 >/dev/null ||
  e2e_fail "Calc did not answer over UNO"
xdotool windowfocus --sync "$window"
sleep 1

read -r event_pause navigation_pause <<<"${CALC_PACING:-5 50}"
printf '[General]\nKeyPause=%s\nNavKeyPause=%s\n' "$event_pause" "$navigation_pause" \
  >"$work/VEK32_V4.INI"

# deliver SETTINGS LINES: types the lines through the program.
deliver() {
  "$VEKORA_BIN" --replay "$2" --settings "$1" --profile "$work/VEK32_V4.INI" --deliver \
    >/dev/null 2>"$work/err" ||
    e2e_fail "--deliver failed: $(cat "$work/err")"
}
printf '[OutputOptions]\n' >"$work/enter.ini"                          # Enter after each
printf '[OutputOptions]\naddCarriageReturn = 0\n' >"$work/rows.ini"     # own row return

printf '11.5[Tab]100[Tab]77\r\n2200[Tab]3.33[Tab]g\r\n' >"$work/tab_enter.txt"
printf '44[Tab]55[Tab]66[Down][Left][Left]\r\n99[Tab]88[Tab]1001[Down][Left][Left]\r\n' \
  >"$work/down_left.txt"
deliver "$work/enter.ini" "$work/tab_enter.txt"
deliver "$work/rows.ini" "$work/down_left.txt"
expected=$'11.5\t100\t77\n2200\t3.33\tg\n44\t55\t66\n99\t88\t1001'
for _ in $(seq 50); do
  got=$(/usr/bin/python3 "$VEKORA_E2E_DIR/calc_cells.py" "$port" 3 4)
  if [ "$got" = "$expected" ]; then break; fi
  sleep 0.2
done
[ "$got" = "$expected" ] || e2e_fail "cells differ:
$got
expected:
$expected"

if [ -n "${CALC_ROWS:-}" ]; then
  : >"$work/many.txt"
  expected=""
  for ((i = 0; i < CALC_ROWS; i++)); do
    printf '11%02d.00[Tab]7%d7[Tab]g\r\n' "$i" "$i" >>"$work/many.txt"
  done
  keys=$(tr -d '\r\n' <"$work/many.txt" | sed 's/\[Tab\]/T/g' | wc -c)
  keys=$((keys + CALC_ROWS)) # the Enter of each row
  want=$(for ((i = 0; i < CALC_ROWS; i++)); do printf '11%02d\t7%d7\tg\n' "$i" "$i"; done)
  start=$(date +%s.%N)
  deliver "$work/enter.ini" "$work/many.txt"
  # Calc may still be working through its input queue: wait until the last row is there.
  for _ in $(seq 100); do
    got=$(/usr/bin/python3 "$VEKORA_E2E_DIR/calc_cells.py" "$port" 3 $((4 + CALC_ROWS)) |
      tail -n "$CALC_ROWS")
    if [ "$got" = "$want" ]; then break; fi
    sleep 0.1
  done
  end=$(date +%s.%N)
  lost=$(diff <(echo "$got") <(echo "$want") | grep -c '^>' || true)
  echo "calc: $CALC_ROWS rows, $keys keys in $(echo "$end - $start" | bc) s:" \
    "$(echo "$keys / ($end - $start)" | bc) keys per second; rows wrong: $lost"
  [ "$lost" -eq 0 ] || diff <(echo "$got") <(echo "$want") | head -20
fi
echo "calc typing: ok"
