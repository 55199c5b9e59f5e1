#!/bin/sh
# Whole-process times (hyperfine medians) of `quib --analyze` on the reference low-pass and of
# ngspice on the same circuit (reference_lowpass.sp), in one run: 1000 points and 2 points each,
# the time a point from the difference, and `quib --version`, which is start-up alone.
# Needs hyperfine and ngspice: scripts/install-deps --bench.
# usage: bench/analyze_timing.sh QUIB_PROGRAM [RUNS]
set -eu
program=$(realpath "${1:?usage: analyze_timing.sh QUIB_PROGRAM [RUNS]}")
runs=${2:-100}
bench=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for points in 2 1000; do
    step=$(awk -v n="$points" 'BEGIN { printf "%.10g", 4e9 / n }')
    sed "s/^ac lin 1000 4e6 4e9/ac lin $points $step 4e9/" "$bench/reference_lowpass.sp" > "$work/lowpass_$points.sp"
done
cd "$work"
hyperfine -N --warmup 10 --runs "$runs" --export-json "$work/times.json" \
    -n "quib 1000" "$program --analyze $bench/analyze_reference.qib --points 1000 --out $work/reference.s2p" \
    -n "quib 2" "$program --analyze $bench/analyze_reference.qib --points 2 --out $work/reference_2.s2p" \
    -n "ngspice 1000" "ngspice -b $work/lowpass_1000.sp" \
    -n "ngspice 2" "ngspice -b $work/lowpass_2.sp" \
    -n "quib --version" "$program --version" > "$work/hyperfine.log"
test "$(wc -l < "$work/reference.s2p")" -eq 1002
ngspice -b "$work/lowpass_1000.sp" > /dev/null 2>&1
test "$(wc -l < "$work/reference_lowpass.out")" -eq 1000
/usr/bin/python3 - "$work/times.json" <<'PYTHON'
import json, sys
median = {r["command"]: r["median"] * 1e3 for r in json.load(open(sys.argv[1]))["results"]}
for tool in ("quib", "ngspice"):
    per_point_us = (median[f"{tool} 1000"] - median[f"{tool} 2"]) / 998 * 1e3
    print(f"{tool:8s} 1000 points {median[tool + ' 1000']:6.2f} ms, 2 points {median[tool + ' 2']:6.2f} ms, "
          f"{per_point_us:5.2f} us a point")
print(f"quib / ngspice at 1000 points: {median['quib 1000'] / median['ngspice 1000']:.2f}")
print(f"quib --version {median['quib --version']:.2f} ms")
PYTHON
