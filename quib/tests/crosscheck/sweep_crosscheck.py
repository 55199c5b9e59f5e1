#!/usr/bin/python3
"""Recomputes the program's sweeps of circuits of ideal lines with scikit-rf.

Runs the dump program given as the only argument, which sweeps every circuit of its table and
writes the descriptions with its results as JSON. Each circuit is built again here from that
description: every line a two-port of its own impedance renormalised to zd (embedded
between zd through connections), every junction an
ideal splitter, lone line ends opens, grounded nodes shorts, board connectors external ports
(so a connector that no field names is a matched load). Every stored S-parameter must agree
with scikit-rf's to 1e-9 at every frequency. Exits non-zero on any disagreement, and when
numpy or scikit-rf cannot be imported.
"""

import json
import subprocess
import sys

import numpy as np

# scikit-rf 0.15.4 still uses aliases that numpy 1.24 removed.
for alias, kind in (("complex", complex), ("float", float), ("int", int), ("bool", bool)):
    if alias not in vars(np):
        setattr(np, alias, kind)

import skrf as rf  # noqa: E402

TOLERANCE = 1e-9
MIN_FREQUENCIES = 50


def line_network(media, fd_hz, z_ohm, degrees, pi):
    """An ideal line of impedance z_ohm and electrical length `degrees` at fd, seen from zd.

    The line is embedded between through connections of the zd media, so that scikit-rf
    inserts the impedance steps itself; Network.renormalize goes through the Z matrix, which
    a line of zero length (at 0 Hz) does not have.
    """
    frequency = media.frequency
    theta = 2.0 * pi * (degrees / 360.0) * frequency.f / fd_hz
    s = np.zeros((len(frequency.f), 2, 2), dtype=complex)
    s[:, 0, 1] = s[:, 1, 0] = np.exp(-1j * theta)
    line = rf.Network(frequency=frequency, s=s, z0=z_ohm)
    return media.thru() ** line ** media.thru()


class Assembly:
    """Networks with a label for each of their ports, joined pair by pair."""

    def __init__(self):
        self.parts = []  # [network, [label per port]]

    def add(self, network, labels):
        assert network.nports == len(labels)
        self.parts.append([network, list(labels)])

    def find(self, label):
        for index, (_, labels) in enumerate(self.parts):
            if label in labels:
                return index
        raise KeyError(label)

    def join(self, a, b):
        ia, ib = self.find(a), self.find(b)
        net_a, labels_a = self.parts[ia]
        ka = labels_a.index(a)
        if ia == ib:
            kb = labels_a.index(b)
            joined = rf.innerconnect(net_a, ka, kb)
            labels = [label for label in labels_a if label not in (a, b)]
            self.parts[ia] = [joined, labels]
            return
        net_b, labels_b = self.parts[ib]
        # connect() moves the free port of a two-port B to position k when A has more than two
        # ports; with the two-port first the ports keep A's order, then B's.
        if net_b.nports == 2 and net_a.nports > 2:
            ia, ib, a, b = ib, ia, b, a
            net_a, labels_a, net_b, labels_b = net_b, labels_b, net_a, labels_a
            ka = labels_a.index(a)
        kb = labels_b.index(b)
        joined = rf.connect(net_a, ka, net_b, kb)
        labels = [label for label in labels_a if label != a] + [label for label in labels_b if label != b]
        for index in sorted((ia, ib), reverse=True):
            del self.parts[index]
        self.parts.append([joined, labels])

    def s(self, i, j):
        """S(i, j) between board connectors; exactly 0 between separate sub-circuits."""
        ii, ij = self.find(("port", i)), self.find(("port", j))
        if ii != ij:
            return None
        network, labels = self.parts[ii]
        return network.s[:, labels.index(("port", i)), labels.index(("port", j))]


def assemble(media, parts, connectors, grounded):
    """Joins two-ports placed between nodes: parts are (network, node of port 1, node of port
    2), connectors (port, node) pairs, grounded a list of nodes."""
    assembly = Assembly()
    terminals = {}  # node -> labels of the terminals there
    for index, (network, node_1, node_2) in enumerate(parts):
        ends = [("line", index, 1), ("line", index, 2)]
        assembly.add(network, ends)
        terminals.setdefault(node_1, []).append(ends[0])
        terminals.setdefault(node_2, []).append(ends[1])
    outside_of = {}
    for port, node in connectors:
        outside_of.setdefault(node, []).append(("port", port))
        terminals.setdefault(node, [])
    links = []
    for node, ends in terminals.items():
        outside = outside_of.get(node, [])
        if node in grounded:
            assert not outside, "a connector on a grounded node is not part of these circuits"
            for k, end in enumerate(ends):
                assembly.add(media.short(), [("short", node, k)])
                links.append((end, ("short", node, k)))
        elif len(ends) == 1 and not outside:
            assembly.add(media.open(), [("open", node)])
            links.append((ends[0], ("open", node)))
        else:
            count = len(ends) + len(outside)
            arms = [("junction", node, k) for k in range(len(ends))]
            assembly.add(media.splitter(count), arms + outside)
            links.extend(zip(ends, arms))
    for a, b in links:
        assembly.join(a, b)
    return assembly


def reference(circuit, frequencies_ghz):
    zd = circuit["zd"]
    fd_hz = circuit["fd"] * 1e9
    frequency = rf.Frequency.from_f(np.array(frequencies_ghz) * 1e9, unit="hz")
    media = rf.media.DefinedGammaZ0(frequency, z0=zd)
    parts = []
    for line, node_1, node_2 in circuit["placements"]:
        spec = circuit["lines"][line]
        parts.append((line_network(media, fd_hz, spec["z"], spec["degrees"], circuit["pi"]), node_1, node_2))
    return assemble(media, parts, circuit["connectors"], circuit["grounded"])


def check(circuit):
    failures = 0
    for field in circuit["fields"]:
        points = np.array(field["points"])
        if len(points) < MIN_FREQUENCIES:
            print(f"FAIL {circuit['name']}: S{field['i']}{field['j']} has only {len(points)} frequencies")
            failures += 1
            continue
        assembly = reference(circuit, points[:, 0])
        expected = assembly.s(field["i"], field["j"])
        if expected is None:
            expected = np.zeros(len(points), dtype=complex)
        got = points[:, 1] + 1j * points[:, 2]
        error = np.abs(got - expected)
        worst = int(np.argmax(error))
        verdict = "ok  " if error[worst] <= TOLERANCE else "FAIL"
        failures += verdict == "FAIL"
        print(f"{verdict} {circuit['name']}: S{field['i']}{field['j']} at {len(points)} frequencies, "
              f"largest difference {error[worst]:.2e} at {points[worst, 0]:g} GHz")
    return failures


def main():
    if len(sys.argv) != 2:
        print("usage: sweep_crosscheck.py DUMP_PROGRAM", file=sys.stderr)
        return 2
    dumped = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    circuits = json.loads(dumped)
    fields = sum(len(circuit["fields"]) for circuit in circuits)
    failures = sum(check(circuit) for circuit in circuits)
    print(f"{fields - failures} passed, {failures} failed")
    return 1 if failures or not circuits else 0


if __name__ == "__main__":
    sys.exit(main())
