#!/bin/sh
# Peak resident size (/usr/bin/time -v) of `quib --analyze` of a circuit with two device rows
# (quib/tests/app/data/device_cascade.qib: a line, a Touchstone two-port and a template file)
# at 1000 and at 1,000,000 points, the CSV written to a file. The device files are the ones of
# the expected results.
# usage: bench/device_memory.sh QUIB_PROGRAM
set -eu
program=$(realpath "${1:?usage: device_memory.sh QUIB_PROGRAM}")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$root/quib/tests/app/data/device_cascade.qib" .
cat > amp.s2p <<'DATA'
! two-port for the memory figures
# MHz S MA R 75
800 0.31 -20.5 0.72 131 0.05 48 0.44 -36
1700 0.27 -61 0.69 97.25 0.061 33 0.39 -70.5
2600 0.22 -103 0.6 64 0.07 19 0.33 -111
3300 0.19 -140.125 0.52 37 0.074 7.5 0.3 -147
4200 0.17 171 0.43 5 0.08 -8 0.28 165
DATA
printf 'f s21\n0.85 0.9 0\n2.5 0.8 -30\n4 0.6 -90\n' > gain.dev
for points in 1000 1000000; do
    status=0
    /usr/bin/time -v "$program" --analyze device_cascade.qib --points "$points" --out result.csv \
        2> time.log || status=$?
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' time.log)
    echo "$points points: exit $status, maximum resident set size $peak kB"
    [ "$status" -eq 0 ] || grep -v '^	' time.log | grep -v 'Command exited' | sed 's/^/    /'
done
