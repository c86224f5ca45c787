#!/usr/bin/env bash
# scripts/setup.sh as a user who is not root, in a bare environment with only the commands it
# needs: every package missing, and sudo missing, asking for a password, or working.
# Usage: check-setup.sh <source folder>
set -euo pipefail
source_dir=$1
shim=$(mktemp -d)
trap 'rm -rf "$shim"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in bash grep cat; do ln -s "$(command -v "$tool")" "$shim/$tool"; done
printf '#!%s\n[ "$1" = -u ] && echo 1000 || echo user\n' "$(command -v bash)" >"$shim/id"
printf '#!%s\nexit 1\n' "$(command -v bash)" >"$shim/dpkg-query" # nothing is installed
chmod +x "$shim/id" "$shim/dpkg-query"

run() {
    set +e
    env -i PATH="$shim" "$shim/bash" "$source_dir/scripts/setup.sh" run \
        </dev/null >"$shim/out" 2>"$shim/err"
    status=$?
    set -e
}

# No sudo at all.
run
[ "$status" -eq 1 ] || fail "without sudo: status $status, not 1"
[ "$(wc -l <"$shim/err")" -eq 1 ] || fail "without sudo: not one line: $(cat "$shim/err")"
grep -q 'needs root (sudo is not installed)' "$shim/err" || fail "without sudo: $(cat "$shim/err")"
grep -q 'apt-get install build-essential cmake' "$shim/err" ||
    fail "without sudo, no package list: $(cat "$shim/err")"

# sudo that would ask for a password.
printf '#!%s\n[ "$1" = -n ] && { echo "sudo: a password is required" >&2; exit 1; }\nexit 0\n' \
    "$(command -v bash)" >"$shim/sudo"
chmod +x "$shim/sudo"
run
[ "$status" -eq 1 ] || fail "sudo with a password: status $status, not 1"
[ "$(wc -l <"$shim/err")" -eq 1 ] || fail "sudo with a password: not one line: $(cat "$shim/err")"
grep -q 'sudo asks for a password and there is no terminal' "$shim/err" ||
    fail "sudo with a password: $(cat "$shim/err")"

# sudo that works without a password: apt-get runs through it.
printf '#!%s\necho "sudo $*" >>"%s/calls"\n' "$(command -v bash)" "$shim" >"$shim/sudo"
run
[ "$status" -eq 0 ] || fail "working sudo: status $status: $(cat "$shim/err")"
grep -q '^sudo -n env DEBIAN_FRONTEND=noninteractive apt-get install .*qt6-base-dev' \
    "$shim/calls" || fail "working sudo: apt-get not run through it: $(cat "$shim/calls")"
echo "setup.sh says what to do without root."
