#!/bin/bash
# Replays a captured balance stream through the executable and compares standard
# output byte for byte; then checks that bad options and unreadable files fail.
set -u
vekora=$1
data=$2
source "$(dirname "$0")/lib.sh"

# expect_output NAME EXPECTED_FILE ARGS... : exit status 0 and exactly the expected bytes.
expect_output() {
    local name=$1 expected=$2
    shift 2
    if ! "$vekora" "$@" >"$work/out" 2>"$work/err"; then
        fail "$name: exit status $? ($(cat "$work/err"))"
    elif ! cmp -s "$work/out" "$expected"; then
        fail "$name: output differs from $expected"
        cmp "$work/out" "$expected" >&2
    fi
}

# expect_failure NAME MESSAGE_PART ARGS... : non-zero exit and the message on stderr.
expect_failure() {
    local name=$1 message=$2
    shift 2
    if "$vekora" "$@" >"$work/out" 2>"$work/err"; then
        fail "$name: succeeded"
    elif ! grep -qF -- "$message" "$work/err"; then
        fail "$name: no '$message' in: $(cat "$work/err")"
    fi
}

capture=$data/balance_capture.txt
expect_output "modified with filters and macros" "$data/expected_modify_filter.txt" \
    --replay "$capture" --settings "$data/modify_filter.ini" \
    --now "2008-03-03 14:05:09" --language 3
expect_output "default settings deliver lines as received" "$data/expected_as_is.txt" \
    --replay - <"$capture"

printf '[ValueFormat]\ncharacterCount = 40\n' >"$work/range.ini"
expect_failure "value out of range" "range.ini:2: [ValueFormat] characterCount" \
    --replay "$capture" --settings "$work/range.ini"
expect_failure "missing input" "cannot open $work/none.txt" --replay "$work/none.txt"
expect_failure "unknown option" "unknown option --bogus" --replay "$capture" --bogus
expect_failure "bad language" "--language takes" --replay "$capture" --language 6
expect_failure "bad time" "--now takes" --replay "$capture" --now "2008-03-03"
expect_failure "second file" "unexpected argument $capture" --replay "$capture" "$capture"
expect_failure "value for a plain option" "unexpected argument 850" --replay "$capture" --oem 850
expect_failure "option twice" "--language is given twice" \
    --replay "$capture" --language 1 --language 2
expect_failure "missing settings file" "cannot open $work/none.ini" \
    --replay "$capture" --settings "$work/none.ini"
# Messages follow --language; a non-ASCII path in them stays the UTF-8 it was given as.
expect_failure "message in German" "$work/nä.txt kann nicht geöffnet werden" \
    --replay "$work/nä.txt" --language 2
printf 'abc' | "$vekora" --replay - --language 5 >/dev/null 2>"$work/err"
grep -qF "vekora: l'input termina con 3 byte" "$work/err" ||
    fail "message in Italian: $(cat "$work/err")"

# Binary garbage as input: no crash, whatever it delivers.
head -c 200000 /dev/urandom >"$work/garbage"
"$vekora" --replay "$work/garbage" --settings "$data/modify_filter.ini" >/dev/null 2>&1
status=$?
[ "$status" -eq 0 ] || fail "garbage input: exit status $status"

finish "all replay command-line checks passed"
