#!/usr/bin/python3
"""Runs `quib --analyze` on the designs with lumped elements, transformers and attenuators in
data/ (each laid by the keys its file records) and recomputes every value with scikit-rf.

Each design is described here once more, independently of its file. Every part is a two-port
from its textbook definition, converted by scikit-rf: a series element of impedance Z(f) from
the chain matrix [[1, Z], [0, 1]], an ideal n:1 transformer from [[n, 0], [0, 1/n]], an
attenuator as S21 = S12 = 10^(-A/20) with matched ports, a line as in the sweep's own
cross-check. The parts are joined node by node with the sweep cross-check's assembly (grounded
nodes are shorts), and every value must agree to 1e-9. Swept designs are recomputed at fd for
every swept value. The series-and-shunt design is analysed again with either part given a
parallel resistance of 1 pohm and of 0 ohm, where numpy's short (Z = 0) is the reference.
Exits non-zero on any disagreement.

usage: lumped_crosscheck.py QUIB_PROGRAM DATA_FOLDER
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import analyze_crosscheck as analyze  # noqa: E402  (numpy aliases, then scikit-rf)

import numpy as np  # noqa: E402
import skrf as rf  # noqa: E402

crosscheck = analyze.crosscheck
PI = analyze.PI  # the program's own, which its omega is made of
ZD = 50.0
FD_GHZ = 2.0


def chain(media, abcd):
    """A two-port from its chain matrix at every frequency of the media."""
    a = np.broadcast_to(np.asarray(abcd, dtype=complex), (len(media.frequency.f), 2, 2))
    return rf.Network(frequency=media.frequency, s=rf.a2s(np.array(a), ZD), z0=ZD)


def series(impedance_ohm):
    """A series element whose impedance is a function of omega (None where it is open, which
    has no chain matrix: it reflects everything at both ports)."""
    def network(media):
        z = [impedance_ohm(w) for w in 2.0 * PI * media.frequency.f]
        abcd = np.zeros((len(z), 2, 2), dtype=complex)
        abcd[:, 0, 0] = abcd[:, 1, 1] = 1.0
        abcd[:, 0, 1] = [0.0 if value is None else value for value in z]
        result = chain(media, abcd)
        for k, value in enumerate(z):
            if value is None:
                result.s[k] = np.eye(2)
        return result
    return network


def transformer(n):
    return lambda media: chain(media, [[n, 0.0], [0.0, 1.0 / n]])


def attenuator(db):
    def network(media):
        s = np.zeros((len(media.frequency.f), 2, 2), dtype=complex)
        s[:, 0, 1] = s[:, 1, 0] = 10.0 ** (-db / 20.0)
        return rf.Network(frequency=media.frequency, s=s, z0=ZD)
    return network


def line(z_ohm, degrees):
    return lambda media: crosscheck.line_network(media, FD_GHZ * 1e9, z_ohm, degrees, PI)


def design(parts, placements, connectors, grounded, ports):
    """{(i, j): values} at the frequencies in GHz of a design whose parts are functions of the
    media, placed as (part, node of port 1, node of port 2)."""
    def values(frequencies_ghz):
        frequency = rf.Frequency.from_f(np.array(frequencies_ghz) * 1e9, unit="hz")
        media = rf.media.DefinedGammaZ0(frequency, z0=ZD)
        networks = [(parts[k](media), node_1, node_2) for k, node_1, node_2 in placements]
        assembly = crosscheck.assemble(media, networks, connectors, grounded)
        return analyze.connector_values(assembly, ports, len(frequencies_ghz))
    return values


def swept(design_of):
    """The design of every swept value x, each at fd."""
    def values(xs):
        result = {}
        for k, x in enumerate(xs):
            for key, value in design_of(x)([FD_GHZ]).items():
                result.setdefault(key, np.zeros(len(xs), dtype=complex))[k] = value[0]
        return result
    return values


def series_shunt(series_part, shunt_part):
    """The layout of lumped_series_shunt.qib: a series part, a part to ground, a 90 degree line."""
    return design([series_part, shunt_part, line(50.0, 90.0)],
                  [(0, 1, 2), (1, 2, 3), (2, 2, 4)], [(1, 1), (2, 4)], [3], (1, 2))


def parallel_rc(r_ohm, c_farad):
    """R parallel C; R = 0 is a short whatever lies beside it."""
    return series(lambda w: 0.0 if r_ohm == 0.0 else 1.0 / (1.0 / r_ohm + 1j * w * c_farad))


# A series R, L and C; a 50 ohm resistance parallel 2 pF to ground; a 90 degree line.
SERIES_RLC = series(lambda w: 10.0 + 1j * (w * 2e-9 - 1.0 / (w * 1e-12)) if w else None)
SERIES_SHUNT = series_shunt(SERIES_RLC, parallel_rc(50.0, 2e-12))

# The same layout with the series part or the part to ground given a parallel resistance of
# 1 pohm, and of 0 ohm, which shorts it: the row replaced, its new text, the reference.
SHORTED_ROWS = [
    ("lumped 10O 2nH 1pF", "lumped 1pO 1pF |", series_shunt(parallel_rc(1e-12, 1e-12), parallel_rc(50.0, 2e-12))),
    ("lumped 10O 2nH 1pF", "lumped 0O 1pF |", series_shunt(parallel_rc(0.0, 1e-12), parallel_rc(50.0, 2e-12))),
    ("lumped 50O | 2pF", "lumped 1pO | 2pF", series_shunt(SERIES_RLC, parallel_rc(1e-12, 2e-12))),
    ("lumped 50O | 2pF", "lumped 0O | 2pF", series_shunt(SERIES_RLC, parallel_rc(0.0, 2e-12))),
]

# 2:1, a 30 ohm 60 degree line, 0.5:1 into 25 ohms to ground, 3 dB (saved as "3DB").
TRANSFORMER_ATTENUATOR = design(
    [transformer(2.0), line(30.0, 60.0), transformer(0.5), attenuator(3.0), series(lambda w: 25.0)],
    [(0, 1, 2), (1, 2, 3), (2, 3, 4), (4, 4, 5), (3, 3, 6)], [(1, 1), (2, 6)], [5], (1, 2))

# x pF to ground between two 50 ohm 45 degree lines.
SWEPT_CAPACITANCE = swept(lambda x: design(
    [line(50.0, 45.0), series(lambda w: 1.0 / (1j * w * x * 1e-12))],
    [(0, 1, 2), (1, 2, 3), (0, 2, 4)], [(1, 1), (2, 4)], [3], (1, 2)))

# x:1 into a 35 ohm quarter-wave line ended by 100 ohms to ground.
SWEPT_TURNS_RATIO = swept(lambda x: design(
    [transformer(x), line(35.0, 90.0), series(lambda w: 100.0)],
    [(0, 1, 2), (1, 2, 3), (2, 3, 4)], [(1, 1), (2, 3)], [4], (1, 2)))

# file, output, options, x grid (start, stop, points), ports of a Touchstone output, reference
CASES = [
    ("lumped_series_shunt.qib", "lumped_series_shunt.s2p", (), (0.0, 6.0, 61), 2, SERIES_SHUNT),
    ("transformer_attenuator.qib", "transformer_attenuator.csv", (), (0.0, 4.0, 41), None, TRANSFORMER_ATTENUATOR),
    ("swept_capacitance.qib", "swept_capacitance.csv", (), (0.5, 5.0, 46), None, SWEPT_CAPACITANCE),
    ("swept_turns_ratio.qib", "swept_turns_ratio.csv", ("--all",), (0.5, 3.0, 26), None, SWEPT_TURNS_RATIO),
]


def shorted_cases(data_folder, out_folder):
    """The cases of SHORTED_ROWS, each design written to out_folder."""
    with open(os.path.join(data_folder, "lumped_series_shunt.qib"), encoding="ascii", newline="") as f:
        text = f.read()
    cases = []
    for k, (row, replacement, reference) in enumerate(SHORTED_ROWS):
        assert row in text
        path = os.path.join(out_folder, f"shorted_{k}.qib")
        with open(path, "w", encoding="ascii", newline="") as f:
            f.write(text.replace(row, replacement))
        cases.append((path, f"shorted_{k}.s2p", (), (0.0, 6.0, 61), 2, reference))
    return cases


def main():
    if len(sys.argv) != 3:
        print("usage: lumped_crosscheck.py QUIB_PROGRAM DATA_FOLDER", file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as out_folder:
        cases = CASES + shorted_cases(sys.argv[2], out_folder)
        failures = sum(analyze.check(sys.argv[1], sys.argv[2], out_folder, case) for case in cases)
    print(f"{len(cases) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
