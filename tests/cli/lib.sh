# Shared set-up of the command-line test scripts (sourced, not run): a private work
# folder removed at exit, and a failure count that decides the exit status.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Ends the script: status 1 when any check failed, else the message and status 0.
finish() {
    [ "$failures" -eq 0 ] || exit 1
    echo "$1"
    exit 0
}
