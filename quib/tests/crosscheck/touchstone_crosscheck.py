#!/usr/bin/python3
"""Touchstone files written by scikit-rf, read back by the program's device reader.

Known random networks of one to four ports are written with scikit-rf in every combination of
the formats RI, MA and DB, the frequency units Hz, MHz and GHz, and the reference impedances
50 and 75 ohms. The dump program given as the only argument reads each file on a board with
zd = 50 ohms and frequencies in GHz. scikit-rf reads the same file back; its values, with the
angles turned into complex numbers with the program's own pi (3.141592653) and renormalised
to 50 ohms by scikit-rf, times the program's near-one factor, must equal what the program
stored to 1e-9, at the same frequencies. Exits non-zero on any disagreement, and when numpy
or scikit-rf cannot be imported.
"""

import json
import os
import subprocess
import sys
import tempfile

import numpy as np

# scikit-rf 0.15.4 still uses aliases that numpy 1.24 removed.
for alias, kind in (("complex", complex), ("float", float), ("int", int), ("bool", bool)):
    if alias not in vars(np):
        setattr(np, alias, kind)

import skrf as rf  # noqa: E402

PI = 3.141592653
NEAR_ONE = 0.999999999998765
ZD = 50.0
TOLERANCE = 1e-9
FREQUENCIES_GHZ = np.array([0.5, 1.0, 1.5, 2.5, 4.0, 6.0])
UNIT_FACTOR = {"hz": 1e9, "mhz": 1e3, "ghz": 1.0}


def known_network(ports, seed, unit, z0, name):
    rng = np.random.default_rng(seed)
    shape = (len(FREQUENCIES_GHZ), ports, ports)
    s = 0.4 * (rng.normal(size=shape) + 1j * rng.normal(size=shape))
    frequency = rf.Frequency.from_f(FREQUENCIES_GHZ * UNIT_FACTOR[unit], unit=unit)
    return rf.Network(frequency=frequency, s=s, z0=z0, name=name)


def expected_values(path, form):
    """What the program must store for the file, from scikit-rf's reading of it."""
    network = rf.Network(path)
    s = network.s
    if form != "ri":
        s = np.abs(s) * np.exp(1j * np.angle(s, deg=True) * PI / 180.0)
    at_file_reference = rf.Network(frequency=network.frequency, s=s, z0=network.z0)
    at_file_reference.renormalize(ZD)
    return network.f / 1e9, NEAR_ONE * at_file_reference.s


def main():
    dump = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        cases = []
        seed = 0
        for form in ("ri", "ma", "db"):
            for unit in ("hz", "mhz", "ghz"):
                for z0 in (50.0, 75.0):
                    ports = seed % 4 + 1
                    name = "t%d" % seed
                    network = known_network(ports, seed, unit, z0, name)
                    network.write_touchstone(dir=folder, form=form)
                    path = os.path.join(folder, "%s.s%dp" % (name, ports))
                    cases.append((path, form, unit, z0, ports))
                    seed += 1
        run = subprocess.run([dump, str(ZD)] + [case[0] for case in cases], capture_output=True, text=True)
        if run.returncode != 0:
            print("the dump program failed:", run.stderr)
            return 1
        stored = json.loads(run.stdout)
        for (path, form, unit, z0, ports), result in zip(cases, stored):
            label = "%s (%s, %s, R %g, %d ports)" % (os.path.basename(path), form, unit, z0, ports)
            frequencies, s = expected_values(path, form)
            if result["ports"] != ports or len(result["sets"]) != len(frequencies):
                failures.append("%s: %d ports, %d sets" % (label, result["ports"], len(result["sets"])))
                continue
            for k, data_set in enumerate(result["sets"]):
                if abs(data_set["f"] - frequencies[k]) > 1e-12 * frequencies[k]:
                    failures.append("%s: frequency %g, expected %g" % (label, data_set["f"], frequencies[k]))
                for q, (re, im) in enumerate(data_set["s"]):
                    leaving, incident = q % ports, q // ports
                    want = s[k, leaving, incident]
                    if abs(complex(re, im) - want) > TOLERANCE:
                        failures.append("%s at %g GHz: S%d%d = %r, expected %r"
                                        % (label, frequencies[k], leaving + 1, incident + 1, complex(re, im), want))
    for failure in failures:
        print(failure)
    print("%d Touchstone files checked, %d disagreements" % (len(cases), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
