#!/usr/bin/env bash
# The counting behind the test command's last line, on logs of each kind.
# Usage: check-tally.sh <source folder>
set -euo pipefail
source "$1/scripts/tally.sh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
expect() { # <function> <log text> <expected "P F"> <case>
    printf '%s\n' "$2" >"$log"
    local got
    got=$("$1" "$log")
    [ "$got" = "$3" ] || fail "$4: got '$got', expected '$3'"
}
expect tally_ctest "100% tests passed, 0 tests failed out of 14" "14 0" "all passed"
expect tally_ctest "$(printf 'x\n86%% tests passed, 2 tests failed out of 14\n\nThe following tests FAILED:')" \
    "12 2" "two failed"
expect tally_ctest "0% tests passed, 1 test failed out of 1" "0 1" "one test, failed"
expect tally_ctest "Segmentation fault" "0 1" "no closing line"
expect tally_fuzz "$(printf 'fuzz a: passed\nfuzz b: passed')" "2 0" "both targets passed"
expect tally_fuzz "$(printf 'fuzz a: failed\nfuzz b: passed')" "1 1" "one target failed"
expect tally_fuzz "error: cannot build" "0 1" "the build failed"
echo "The tally counts every kind of log."
