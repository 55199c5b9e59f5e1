#!/bin/sh
# Whole-process times (hyperfine medians) of `quib --analyze --plot` beside `--analyze` of the
# same design: the reference low-pass (analyze_reference.qib) at its 1000 points, as CSV, as a
# PNG of the plot window's screen (at scale 1 and 4), as an SVG, and the PNG with the CSV.
# Needs hyperfine: scripts/install-deps --bench.
# usage: bench/plot_timing.sh QUIB_PROGRAM [RUNS]
set -eu
program=$(realpath "${1:?usage: plot_timing.sh QUIB_PROGRAM [RUNS]}")
runs=${2:-100}
design="$(cd "$(dirname "$0")" && pwd)/analyze_reference.qib"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
analyze="$program --analyze $design --points 1000"
hyperfine -N --warmup 10 --runs "$runs" --export-json "$work/times.json" \
    -n "numbers (CSV)" "$analyze --out $work/result.csv" \
    -n "plot PNG" "$analyze --plot $work/plot.png" \
    -n "plot PNG, scale 4" "$analyze --plot $work/plot4.png --plot-scale 4" \
    -n "plot SVG" "$analyze --plot $work/plot.svg" \
    -n "plot PNG and CSV" "$analyze --plot $work/both.png --out $work/both.csv" > "$work/hyperfine.log"
test "$(wc -l < "$work/result.csv")" -eq 1001
/usr/bin/python3 - "$work/times.json" "$work" <<'PYTHON'
import json, os, sys
results = json.load(open(sys.argv[1]))["results"]
sizes = {"plot PNG": "plot.png", "plot PNG, scale 4": "plot4.png", "plot SVG": "plot.svg"}
for r in results:
    size = sizes.get(r["command"])
    note = f", {os.path.getsize(os.path.join(sys.argv[2], size)) / 1024:.0f} KiB" if size else ""
    print(f"{r['command']:20s} {r['median'] * 1e3:7.2f} ms{note}")
PYTHON
