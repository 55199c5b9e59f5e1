#!/bin/sh
# Whole-process times (hyperfine medians) of `quib --analyze` and of ngspice on the same
# circuits, in one run: the reference low-pass (analyze_reference.qib) and seven copies of it in
# cascade (cascade_7.qib, 91 parts), each at 1000 and at 2 points, the time a point from the
# difference, and `quib --version`, which is start-up alone. The ngspice decks are written by
# cascade_layout.py. Needs hyperfine and ngspice: scripts/install-deps --bench.
# usage: bench/analyze_timing.sh QUIB_PROGRAM [RUNS]
set -eu
program=$(realpath "${1:?usage: analyze_timing.sh QUIB_PROGRAM [RUNS]}")
runs=${2:-100}
bench=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
set --
for copies in 1 7; do
    design="$bench/analyze_reference.qib"
    [ "$copies" -eq 1 ] || design="$bench/cascade_$copies.qib"
    for points in 1000 2; do
        /usr/bin/python3 "$bench/cascade_layout.py" "$copies" "$work/lowpass_${copies}_$points.sp" "$points"
        set -- "$@" -n "quib $copies $points" \
            "$program --analyze $design --points $points --out $work/result_${copies}_$points.s2p" \
            -n "ngspice $copies $points" "ngspice -b $work/lowpass_${copies}_$points.sp"
    done
done
hyperfine -N --warmup 10 --runs "$runs" --export-json "$work/times.json" "$@" \
    -n "quib --version" "$program --version" > "$work/hyperfine.log"
test "$(wc -l < "$work/result_7_1000.s2p")" -eq 1002
ngspice -b "$work/lowpass_7_1000.sp" > /dev/null 2>&1
test "$(wc -l < "$work/lowpass_7_1000.out")" -eq 1000
/usr/bin/python3 - "$work/times.json" <<'PYTHON'
import json, sys
median = {r["command"]: r["median"] * 1e3 for r in json.load(open(sys.argv[1]))["results"]}
for copies, circuit in ((1, "reference low-pass"), (7, "7 copies in cascade")):
    for tool in ("quib", "ngspice"):
        long, short = median[f"{tool} {copies} 1000"], median[f"{tool} {copies} 2"]
        print(f"{circuit:20s} {tool:8s} 1000 points {long:6.2f} ms, 2 points {short:6.2f} ms, "
              f"{(long - short) / 998 * 1e3:6.2f} us a point")
    print(f"{circuit:20s} quib / ngspice at 1000 points: {median[f'quib {copies} 1000'] / median[f'ngspice {copies} 1000']:.2f}")
print(f"quib --version {median['quib --version']:.2f} ms")
PYTHON
