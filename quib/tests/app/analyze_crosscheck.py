#!/usr/bin/python3
"""Runs `quib --analyze` on the circuit files in data/ (and on the benchmark's design in bench/)
and recomputes every value with scikit-rf.

Each design is described here once more, independently of its file: lines with their
impedance and electrical length (with the program's pi), the nodes they join, the connectors
and grounded nodes. The reference is built with scikit-rf in the way of the sweep's own
cross-check (crosscheck/sweep_crosscheck.py, whose circuit assembly is reused). Touchstone
results are loaded with skrf.Network and must have the right frequencies, port count and
reference impedance; every value must agree to 1e-9. Exits non-zero on any disagreement.

usage: analyze_crosscheck.py QUIB_PROGRAM DATA_FOLDER
"""

import csv
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "crosscheck"))
import sweep_crosscheck as crosscheck  # noqa: E402  (numpy aliases, then scikit-rf)

import numpy as np  # noqa: E402
import skrf as rf  # noqa: E402

PI = 3.141592653  # the program's own
TOLERANCE = 1e-9
BENCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "bench")


def ideal_circuit(zd, fd_ghz, lines, placements, connectors, grounded=()):
    return {"name": "", "zd": zd, "fd": fd_ghz, "pi": PI,
            "lines": [{"z": z, "degrees": degrees} for z, degrees in lines],
            "placements": [list(p) for p in placements], "connectors": [list(c) for c in connectors],
            "grounded": list(grounded)}


def connector_values(assembly, ports, count):
    """{(i, j): values} between the connectors of an assembly, exact zeros where unjoined."""
    result = {}
    for i in ports:
        for j in ports:
            s = assembly.s(i, j)
            result[(i, j)] = np.zeros(count, dtype=complex) if s is None else s
    return result


def ideal_reference(circuit, ports):
    def values(frequencies_ghz):
        return connector_values(crosscheck.reference(circuit, frequencies_ghz), ports, len(frequencies_ghz))
    return values


def lossy_cascade_reference(zd, fd_ghz, lines):
    """Lossy lines in cascade between connectors 1 and 2: (z, degrees, Q, conductor loss)."""
    def values(frequencies_ghz):
        frequency = rf.Frequency.from_f(np.array(frequencies_ghz) * 1e9, unit="hz")
        media = rf.media.DefinedGammaZ0(frequency, z0=zd)
        ratio = frequency.f / (fd_ghz * 1e9)
        network = media.thru()
        for z, degrees, q, conductor in lines:
            theta = 2.0 * PI * (degrees / 360.0) * ratio
            loss = PI * (degrees / 360.0) * (np.sqrt(ratio) if conductor else ratio) / q
            s = np.zeros((len(ratio), 2, 2), dtype=complex)
            s[:, 0, 1] = s[:, 1, 0] = np.exp(-(loss + 1j * theta))
            network = network ** rf.Network(frequency=frequency, s=s, z0=z)
        network = network ** media.thru()
        return {(i, j): network.s[:, i - 1, j - 1] for i in (1, 2) for j in (1, 2)}
    return values


def swept_impedance_reference(zd, fd_ghz):
    """A 90 degree line of impedance x, then a 50 ohm 45 degree line, at fd for every x."""
    def values(impedances):
        result = {(i, j): np.zeros(len(impedances), dtype=complex) for i in (1, 2) for j in (1, 2)}
        for k, z in enumerate(impedances):
            circuit = ideal_circuit(zd, fd_ghz, [(z, 90.0), (50.0, 45.0)], [(0, 1, 2), (1, 2, 3)],
                                    [(1, 1), (2, 3)])
            point = ideal_reference(circuit, (1, 2))([fd_ghz])
            for key in result:
                result[key][k] = point[key][0]
        return result
    return values


def stepped_low_pass():
    """The benchmark's filter: nine sections of 20 and 120 ohms, 30 degrees, and open 50 ohm
    45 degree stubs at the junctions after sections 2, 4, 6 and 8."""
    placements, stub_end = [], 100
    for section in range(1, 10):
        placements.append(((section - 1) % 2, section, section + 1))
        if section % 2 == 0 and section < 9:
            placements.append((2, section + 1, stub_end))
            stub_end += 1
    return ideal_circuit(50.0, 2.0, [(20.0, 30.0), (120.0, 30.0), (50.0, 45.0)], placements, [(1, 1), (2, 10)])


def coupled_pair_reference(zd, fd_ghz, z_even, z_odd, degrees):
    """A lossless pair of coupled lines on a homogeneous board, every port on a connector
    (1 and 2 the ends of one strip, 3 beside 1): each mode is a line of its own impedance and
    the common electrical length, driven in phase (even) or against it (odd), so that
    Sij = (Se + So)/2 on one strip and (Se - So)/2 across the pair."""
    def values(frequencies_ghz):
        frequency = rf.Frequency.from_f(np.array(frequencies_ghz) * 1e9, unit="hz")
        theta = 2.0 * PI * (degrees / 360.0) * frequency.f / (fd_ghz * 1e9)
        modes = []
        for z in (z_even, z_odd):
            s = np.zeros((len(theta), 2, 2), dtype=complex)
            s[:, 0, 1] = s[:, 1, 0] = np.exp(-1j * theta)
            mode = rf.Network(frequency=frequency, s=s, z0=z)
            mode.renormalize(zd)
            modes.append(mode.s)
        even, odd = modes
        result = {}
        for i in (1, 2, 3, 4):
            for j in (1, 2, 3, 4):
                m, n = (i - 1) % 2, (j - 1) % 2
                across = (i > 2) != (j > 2)
                result[(i, j)] = (even[:, m, n] - odd[:, m, n] if across else even[:, m, n] + odd[:, m, n]) / 2.0
        return result
    return values


THROUGH_LINE = ideal_reference(ideal_circuit(50.0, 5.0, [(35.0, 60.0)], [(0, 1, 2)], [(1, 1), (2, 2)]), (1, 2))
BRANCH_COUPLER = ideal_reference(ideal_circuit(50.0, 2.0, [(35.355, 90.0), (50.0, 90.0)],
                                               [(0, 1, 2), (1, 2, 3), (0, 3, 4), (1, 4, 1)],
                                               [(1, 1), (2, 2), (4, 3), (3, 4)]), (1, 2, 3, 4))
COUPLED_PAIR = coupled_pair_reference(50.0, 2.0, 70.0, 36.0, 90.0)
LOSSY_QLINES = lossy_cascade_reference(50.0, 2.0, [(50.0, 90.0, 20.0, False), (75.0, 45.0, 50.0, True)])

# file, output, options, x grid (start, stop, points), ports of a Touchstone output, reference
CASES = [
    ("through_line.qib", "through_line.csv", (), (0.5, 10.0, 20), None, THROUGH_LINE),
    ("through_line.qib", "through_line.s2p", (), (0.5, 10.0, 20), 2, THROUGH_LINE),
    ("stub_filter.qib", "stub_filter.s2p", (), (0.1, 3.9, 77), 2,
     ideal_reference(ideal_circuit(50.0, 2.0, [(50.0, 90.0), (35.0, 90.0), (70.0, 90.0)],
                                   [(0, 1, 2), (1, 2, 3), (0, 2, 4), (2, 4, 5)], [(1, 1), (2, 4)], [5]),
                     (1, 2))),
    ("branch_coupler.qib", "branch_coupler.s4p", (), (1.0, 3.0, 21), 4, BRANCH_COUPLER),
    ("branch_coupler.qib", "branch_coupler.csv", ("--all",), (1.0, 3.0, 21), None, BRANCH_COUPLER),
    ("lossy_qlines.qib", "lossy_qlines.s2p", (), (0.1, 6.0, 60), 2, LOSSY_QLINES),
    ("lossy_qlines.qib", "lossy_qlines.csv", (), (0.1, 6.0, 60), None, LOSSY_QLINES),
    ("coupled_pair.qib", "coupled_pair.s4p", (), (1.0, 3.0, 21), 4, COUPLED_PAIR),
    ("coupled_pair.qib", "coupled_pair.csv", ("--all",), (1.0, 3.0, 21), None, COUPLED_PAIR),
    ("swept_impedance.qib", "swept_impedance.csv", (), (20.0, 100.0, 41), None,
     swept_impedance_reference(50.0, 2.0)),
    (os.path.join(BENCH, "analyze_reference.qib"), "analyze_reference.s2p", (), (0.0, 4.0, 1000), 2,
     ideal_reference(stepped_low_pass(), (1, 2))),
]


def read_csv(path):
    """The x column and {(i, j): complex values} of a CSV result."""
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    header, data = rows[0], np.array([[float(v) for v in row] for row in rows[1:]])
    values = {}
    for column in range(1, len(header), 2):
        name = header[column]
        assert name.startswith("Re S") and header[column + 1] == "Im " + name[3:], header
        values[(int(name[4]), int(name[5]))] = data[:, column] + 1j * data[:, column + 1]
    return data[:, 0], values


def read_touchstone(path, ports):
    """The frequencies in GHz and {(i, j): values}, after checking what skrf reads."""
    network = rf.Network(path)
    problems = []
    if network.nports != ports:
        problems.append(f"{network.nports} ports instead of {ports}")
    if not np.allclose(network.z0, 50.0, rtol=0, atol=0):
        problems.append(f"reference impedance {network.z0[0]} instead of 50")
    values = {(i + 1, j + 1): network.s[:, i, j] for i in range(network.nports) for j in range(network.nports)}
    return network.f / 1e9, values, problems


def check(program, data_folder, out_folder, case):
    file, output, options, (start, stop, points), ports, reference = case
    target = os.path.join(out_folder, output)
    run = subprocess.run([program, "--analyze", os.path.join(data_folder, file), "--out", target, *options],
                         capture_output=True, text=True)
    label = " ".join([os.path.basename(file), *options, "->", output])
    if run.returncode != 0:
        print(f"FAIL {label}: exit code {run.returncode}: {run.stderr.strip()}")
        return 1
    if ports is None:
        x, got = read_csv(target)
        problems = []
    else:
        x, got, problems = read_touchstone(target, ports)
        if len(got) != ports * ports:
            problems.append(f"{len(got)} parameters instead of {ports * ports}")
    grid = np.linspace(start, stop, points)
    if len(x) != points or np.max(np.abs(x - grid)) > 1e-12 * stop:
        problems.append(f"x values {x[:3]}... are not the {points} points from {start} to {stop}")
        x = grid
    expected = reference(list(x))
    worst = 0.0
    for key, values in got.items():
        difference = float(np.max(np.abs(values - expected[key])))
        worst = max(worst, difference)
        if not difference <= TOLERANCE:  # a NaN on either side fails too
            problems.append(f"S{key[0]}{key[1]} differs by {difference:.2e}")
    verdict = "FAIL" if problems else "ok  "
    print(f"{verdict} {label}: {len(got)} parameters at {len(x)} points, largest difference {worst:.2e}"
          + "".join(f"\n     {p}" for p in problems))
    return 1 if problems else 0


def main():
    if len(sys.argv) != 3:
        print("usage: analyze_crosscheck.py QUIB_PROGRAM DATA_FOLDER", file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as out_folder:
        failures = sum(check(sys.argv[1], sys.argv[2], out_folder, case) for case in CASES)
    print(f"{len(CASES) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
