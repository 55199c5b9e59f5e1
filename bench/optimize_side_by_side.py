#!/usr/bin/python3
"""quib --optimize beside what a user would write instead: scipy.optimize.minimize, bounded,
over a scikit-rf model of the same circuit, with the same start, bounds, goals and sweep.

For each circuit (the two-section transformer 50 -> 200 ohms, the stub band-stop filter) the
whole process is timed: `quib --optimize` on the design, and a fresh /usr/bin/python3 that
imports numpy, scipy and scikit-rf, builds the model and minimises the same error (the sum
over the sweep points in each goal's range of the squared miss in dB) until it is no larger
than the error quib's written design reports. Prints one line per circuit and method: the
evaluations and the median wall time of REPEATS runs, and quib's speed-up.

usage: optimize_side_by_side.py QUIB_PROGRAM [REPEATS]
       optimize_side_by_side.py --scipy CASE METHOD TARGET   (the child run, timed from outside)
"""

import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "quib", "tests", "app", "data")
PI = 3.141592653  # the program's own
METHODS = ("L-BFGS-B", "Nelder-Mead", "Powell")

# Each circuit: its design, what is varied (start, bounds), the goals (i, j, relation, level,
# low, high), the sweep (fl, fu, points in GHz) and quib's options for the same.
CASES = {
    "two-section transformer": {
        "design": "optimize_two_section.qib",
        "start": [50.0, 50.0], "bounds": [(30.0, 250.0), (30.0, 250.0)],
        "goals": [(1, 1, "<", -25.0, 1.6, 2.4)],
        "sweep": (1.0, 3.0, 41),
        "quib": ["--vary", "a1=30:250", "--vary", "b1=30:250", "--goal", "S11<-25dB@1.6:2.4"],
    },
    "stub band-stop filter": {
        "design": "stub_filter.qib",
        "start": [90.0, 90.0], "bounds": [(30.0, 150.0), (30.0, 150.0)],
        "goals": [(2, 1, "<", -25.0, 2.45, 2.55), (2, 1, ">", -3.0, 1.2, 1.5)],
        "sweep": (1.0, 3.0, 81),
        "quib": ["--vary", "b2=30:150", "--vary", "c2=30:150", "--goal", "S21<-25dB@2.45:2.55",
                 "--goal", "S21>-3dB@1.2:1.5", "--fl", "1", "--fu", "3", "--points", "81"],
    },
}


def scipy_child(case_name, method, target):
    import numpy as np
    import skrf as rf
    from scipy.optimize import minimize

    case = CASES[case_name]
    fl, fu, points = case["sweep"]
    f_ghz = np.linspace(fl, fu, points)
    frequency = rf.Frequency.from_f(f_ghz * 1e9, unit="hz")
    media = rf.media.DefinedGammaZ0(frequency, z0=50.0)
    fd_ghz = 2.0
    ratio = f_ghz / fd_ghz

    def line(z, degrees):
        theta = 2.0 * PI * degrees / 360.0 * ratio
        s = np.zeros((points, 2, 2), dtype=complex)
        s[:, 0, 1] = s[:, 1, 0] = np.exp(-1j * theta)
        return rf.Network(frequency=frequency, s=s, z0=z)

    def stub(z, degrees, shorted):
        theta = 2.0 * PI * degrees / 360.0 * ratio
        s = (-1.0 if shorted else 1.0) * np.exp(-2j * theta)
        return rf.Network(frequency=frequency, s=s.reshape(points, 1, 1), z0=z)

    def shunt(one_port):
        return rf.connect(media.tee(), 1, one_port, 0)

    def model(x):
        if case_name == "two-section transformer":
            load = media.load((200.0 - 50.0) / (200.0 + 50.0))
            network = media.thru() ** line(x[0], 90.0) ** line(x[1], 90.0) ** load
            return {(1, 1): network.s[:, 0, 0]}
        network = (media.thru() ** line(50.0, 90.0) ** shunt(stub(35.0, x[0], False)) ** line(50.0, 90.0)
                   ** shunt(stub(70.0, x[1], True)) ** media.thru())
        return {(2, 1): network.s[:, 1, 0]}

    evaluations = 0
    best = float("inf")

    class Reached(Exception):
        pass

    def error(x):
        nonlocal evaluations, best
        evaluations += 1
        values = model(x)
        total = 0.0
        for i, j, relation, level, low, high in case["goals"]:
            inside = (f_ghz >= low - 1e-9 * (fu - fl)) & (f_ghz <= high + 1e-9 * (fu - fl))
            db = 20.0 * np.log10(np.maximum(np.abs(values[(i, j)][inside]), 1e-30))
            miss = np.maximum(0.0, level - db) if relation == ">" else np.maximum(0.0, db - level)
            total += float(np.sum(miss * miss))
        best = min(best, total)
        if total <= target:
            raise Reached()
        return total

    target_kept = target
    target = -1.0
    start_error = error(np.array(case["start"]))
    evaluations = 0
    target = target_kept
    reached = True
    try:
        minimize(error, np.array(case["start"]), method=method, bounds=case["bounds"],
                 options={"maxiter": 100000} if method != "L-BFGS-B" else {"maxfun": 100000})
        reached = False
    except Reached:
        pass
    print(f"{evaluations} {best!r} {int(reached)} {start_error!r}")


def timed(command):
    started = time.perf_counter()
    result = subprocess.run(command, capture_output=True, text=True)
    return time.perf_counter() - started, result


def quib_run(quib, case, folder):
    out = os.path.join(folder, "tuned.qib")
    command = [quib, "--optimize", os.path.join(DATA, case["design"]), "--out", out] + case["quib"]
    seconds, result = timed(command)
    if result.returncode not in (0, 8):
        sys.exit(f"quib --optimize failed ({result.returncode}): {result.stderr}")
    errors = re.search(r"^error\s+(\S+)\s+(\S+)", result.stdout, re.M)
    evaluations = int(re.search(r"^(\d+) evaluations", result.stdout, re.M).group(1))
    return seconds, float(errors.group(2)), evaluations, float(errors.group(1))


def main():
    if sys.argv[1] == "--scipy":
        scipy_child(sys.argv[2], sys.argv[3], float(sys.argv[4]))
        return
    quib = sys.argv[1]
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    print("| circuit | run | evaluations | error reached | whole process (median of %d) | quib faster |" % repeats)
    print("|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as folder:
        for name, case in CASES.items():
            runs = [quib_run(quib, case, folder) for _ in range(repeats)]
            quib_seconds = statistics.median(r[0] for r in runs)
            target, evaluations = runs[0][1], runs[0][2]
            print(f"| {name} | quib --optimize | {evaluations} | {target:.4g} | {quib_seconds * 1000:.1f} ms | |")
            for method in METHODS:
                times = []
                for _ in range(repeats):
                    seconds, result = timed(["/usr/bin/python3", os.path.abspath(__file__), "--scipy", name,
                                             method, repr(target)])
                    if result.returncode != 0:
                        sys.exit(f"scipy run failed: {result.stderr}")
                    times.append(seconds)
                    count, best, reached, start_error = result.stdout.splitlines()[-1].split()
                    # The model is the same circuit: its error at the start is quib's.
                    if abs(float(start_error) - runs[0][3]) > 1e-6 * runs[0][3]:
                        sys.exit(f"{name}: the model's start error {start_error} is not quib's {runs[0][3]}")
                scipy_seconds = statistics.median(times)
                reached_text = f"{float(best):.4g}" + ("" if reached == "1" else " (not reached)")
                print(f"| {name} | scipy {method} + scikit-rf | {count} | {reached_text} | "
                      f"{scipy_seconds * 1000:.0f} ms | {scipy_seconds / quib_seconds:.0f} x |")


if __name__ == "__main__":
    main()
