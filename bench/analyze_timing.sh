#!/bin/sh
# Whole-process time of `quib --analyze` on the reference low-pass (1000 points, S11 and S21,
# written as Touchstone): the median of several runs, beside that of `quib --version`, which
# is what starting the program alone costs.
# usage: bench/analyze_timing.sh QUIB_PROGRAM [RUNS]
set -eu
program=${1:?usage: analyze_timing.sh QUIB_PROGRAM [RUNS]}
runs=${2:-11}
design=$(dirname "$0")/analyze_reference.qib
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Prints the median, fastest and slowest wall-clock time of the command in milliseconds.
median_ms() {
    "$@" > /dev/null
    k=0
    while [ "$k" -lt "$runs" ]; do
        start=$(date +%s%N)
        "$@" > /dev/null
        end=$(date +%s%N)
        echo $(( (end - start) / 1000 ))
        k=$((k + 1))
    done | sort -n | awk -v runs="$runs" '
        { t[NR] = $1 }
        END {
            median = (runs % 2) ? t[(runs + 1) / 2] : (t[runs / 2] + t[runs / 2 + 1]) / 2
            printf "median %.1f ms of %d runs (%.1f to %.1f ms)\n", median / 1000, runs, t[1] / 1000, t[runs] / 1000
        }'
}

echo "quib --analyze, reference low-pass, 1000 points: $(median_ms "$program" --analyze "$design" --out "$out/reference.s2p")"
echo "quib --version (start-up alone):                 $(median_ms "$program" --version)"
test "$(wc -l < "$out/reference.s2p")" -eq 1002
