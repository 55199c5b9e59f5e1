#!/usr/bin/python3
"""The program's indefinite scattering matrix against numpy.

Random 2- and 3-ports go to the dump program given as the only argument; numpy computes the
same independently: Y = (I - S)(I + S)^-1, the common row and column that make every row and
column of Y sum to zero, S' = (I - Y')(I + Y')^-1, and for a two-port ports 2 and 3 exchanged
so that the common lead is port 2. Every element must agree to 1e-10. Exits non-zero on any
disagreement.
"""

import subprocess
import sys

import numpy as np

TOLERANCE = 1e-10


def indefinite(s):
    n = s.shape[0]
    unit = np.eye(n)
    y = (unit - s) @ np.linalg.inv(unit + s)
    y_full = np.zeros((n + 1, n + 1), dtype=complex)
    y_full[:n, :n] = y
    y_full[n, :n] = -y.sum(axis=0)
    y_full[:n, n] = -y.sum(axis=1)
    y_full[n, n] = y.sum()
    unit = np.eye(n + 1)
    result = (unit - y_full) @ np.linalg.inv(unit + y_full)
    if n == 2:
        order = [0, 2, 1]
        result = result[np.ix_(order, order)]
    return result


def main():
    rng = np.random.default_rng(22)
    matrices = []
    for n in (2, 3) * 8:
        matrices.append(0.45 * (rng.normal(size=(n, n)) + 1j * rng.normal(size=(n, n))))
    lines = []
    for s in matrices:
        values = " ".join("%.17g %.17g" % (v.real, v.imag) for v in s.flatten())
        lines.append("%d %s" % (s.shape[0], values))
    run = subprocess.run([sys.argv[1]], input="\n".join(lines) + "\n", capture_output=True, text=True)
    if run.returncode != 0:
        print("the dump program failed:", run.stderr)
        return 1
    failures = 0
    for k, (s, line) in enumerate(zip(matrices, run.stdout.splitlines())):
        numbers = [float(x) for x in line.split()]
        m = s.shape[0] + 1
        got = (np.array(numbers[0::2]) + 1j * np.array(numbers[1::2])).reshape(m, m)
        error = np.max(np.abs(got - indefinite(s)))
        if error > TOLERANCE:
            failures += 1
            print("matrix %d (%d ports): largest difference %g" % (k, s.shape[0], error))
    print("%d matrices checked, %d disagreements" % (len(matrices), failures))
    return 1 if failures or len(run.stdout.splitlines()) != len(matrices) else 0


if __name__ == "__main__":
    sys.exit(main())
