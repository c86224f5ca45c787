# Counting for the test command's last line, "N passed, N failed". Sourced by scripts/test.sh.

# Prints "<passed> <failed>" from a CTest log: its closing line "NN% tests passed, F tests failed
# out of T". A log without that line (the run never got that far) counts as one failure.
tally_ctest() {
    local line
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n 1)
    if [ -z "$line" ]; then
        echo "0 1"
        return
    fi
    local failed total
    failed=$(sed -E 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
    echo "$((total - failed)) $failed"
}

# Prints "<passed> <failed>" from the fuzz run's log: a line "fuzz <target>: passed" or
# "fuzz <target>: failed" for each target. A log with neither counts as one failure.
tally_fuzz() {
    local passed failed
    passed=$(grep -cE '^fuzz [^ ]+: passed$' "$1" || true)
    failed=$(grep -cE '^fuzz [^ ]+: failed$' "$1" || true)
    if [ "$passed" -eq 0 ] && [ "$failed" -eq 0 ]; then
        failed=1
    fi
    echo "$passed $failed"
}
