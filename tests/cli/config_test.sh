#!/bin/bash
# Configuration files through the executable: --config-build and --config-show, the
# files they refuse and the profile's language and balance family.
set -u
vekora=$1
samples=$2
source "$(dirname "$0")/lib.sh"
export VEKORA_PROFILE=$work/none.ini # never the user's own profile

# expect_line NAME LINE ARGS... : exit status 0 and the exact line in standard output.
expect_line() {
    local name=$1 line=$2
    shift 2
    if ! "$vekora" "$@" >"$work/out" 2>"$work/err"; then
        fail "$name: exit status $? ($(cat "$work/err"))"
    elif ! grep -qxF -- "$line" "$work/out"; then
        fail "$name: no line '$line' in the output"
    fi
}

# expect_invalid NAME FILE [ARGS...] : refused with "FILE\nInvalid configuration file."
# (or the given second line).
expect_invalid() {
    local name=$1 file=$2 second=${3:-Invalid configuration file.}
    shift 3 2>/dev/null || shift 2
    if "$vekora" --config-show "$file" "$@" >"$work/out" 2>"$work/err"; then
        fail "$name: loaded"
    elif ! grep -qxF -- "vekora: $file" "$work/err" || ! grep -qxF -- "$second" "$work/err"; then
        fail "$name: unexpected message: $(cat "$work/err")"
    fi
}

# poke FILE OFFSET BYTES... : overwrites bytes of a file in place.
poke() {
    local file=$1 offset=$2
    shift 2
    printf "$@" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}

printf '[Transmitter]\nbalanceFamily = 3\n[CommandBar]\nuserCommands = "SI\\n"\n' >"$work/a.ini"
"$vekora" --config-build "$work/a.ini" --output "$work/a.vek" || fail "build: exit status $?"
expect_line "built file shows its values" "balanceFamily = 3" --config-show "$work/a.vek"
expect_line "built file keeps the user commands" 'userCommands = "SI\n"' --config-show "$work/a.vek"
[ "$(head -c 4 "$work/a.vek")" = "0191" ] || fail "saving does not write version 401"

# Version 400 stores the balance family one lower (the sample holds 1).
expect_line "version 400 family" "balanceFamily = 2" --config-show "$samples/v400-balance.vek"

# Offsets in a version-401 file: mode at 4, output options from 96 (beep at 100).
cp "$work/a.vek" "$work/mark.vek" && poke "$work/mark.vek" 0 '0192'
expect_invalid "mark 0192" "$work/mark.vek"
for mode in 2 3; do
    cp "$work/a.vek" "$work/mode$mode.vek" && poke "$work/mode$mode.vek" 4 "\\x0$mode"
    expect_invalid "transmitter type $mode" "$work/mode$mode.vek"
done
cp "$work/a.vek" "$work/beep.vek" && poke "$work/beep.vek" 100 '\x02'
expect_invalid "output option 2" "$work/beep.vek"
cp "$work/a.vek" "$work/l200.vek" && truncate -s 1109 "$work/l200.vek"
expect_invalid "any file of 1109 bytes is a refused legacy file" "$work/l200.vek"
cp "$work/a.vek" "$work/l220.vek" && truncate -s 1348 "$work/l220.vek"
expect_invalid "1348 bytes without the legacy header" "$work/l220.vek"
head -c 10 "$work/a.vek" >"$work/short.vek"
expect_invalid "a cut file" "$work/short.vek"

# The profile gives the language of the messages and the family of a new configuration.
printf '[General]\r\nLanguage=2\r\nInitTransInstrEntry=3\r\n' >"$work/de.ini"
expect_invalid "German message" "$work/mark.vek" "Ungültige Konfigurationsdatei." \
    --profile "$work/de.ini"
printf '[General]\r\nLanguage=7\r\n' >"$work/seven.ini"
expect_invalid "language 7 is English" "$work/mark.vek" "Invalid configuration file." \
    --profile "$work/seven.ini"
: >"$work/empty.vek"
expect_line "empty file: new configuration of the profile's family" "balanceFamily = 2" \
    --config-show "$work/empty.vek" --profile "$work/de.ini"
printf '[Transmitter]\nprintModeControl = 1037\n' >"$work/b.ini"
"$vekora" --config-build "$work/b.ini" --output "$work/b.vek" --profile "$work/de.ini" ||
    fail "build with profile: exit status $?"
expect_line "build starts from the profile's family" "balanceFamily = 2" \
    --config-show "$work/b.vek"

if "$vekora" --config-show "$work/missing.vek" >/dev/null 2>"$work/err"; then
    fail "missing file loaded"
elif ! grep -qF "$work/missing.vek was not found." "$work/err"; then
    fail "missing file: $(cat "$work/err")"
fi

# A non-ASCII file name reaches the message as the UTF-8 it was given as, in the
# profile's language.
printf '[Bogus]\n' >"$work/wäge.ini"
"$vekora" --config-build "$work/wäge.ini" --output "$work/w.vek" 2>"$work/err" &&
    fail "unknown section accepted"
grep -qF "vekora: $work/wäge.ini:1: " "$work/err" || fail "settings text name: $(cat "$work/err")"
"$vekora" --config-build "$work/nö.ini" --output "$work/w.vek" --profile "$work/de.ini" \
    2>"$work/err" && fail "missing settings text accepted"
grep -qF "vekora: $work/nö.ini: $work/nö.ini" "$work/err" || fail "missing text: $(cat "$work/err")"
finish "all configuration command-line checks passed"
