#!/usr/bin/python3
"""A circuit with device rows analysed by `quib --analyze`, recomputed with scikit-rf.

The design device_cascade.qib lays, from connector 1 to connector 2, a 35 ohm line of 60
degrees at fd = 2 GHz (row a), the two-port amp.s2p (row b) and the template file gain.dev
(row c, S21 alone). The script writes amp.s2p with scikit-rf from a known random network
referred to 75 ohms with frequencies in MHz, and gain.dev by hand, next to a copy of the
design, and runs the program in that folder. The reference: scikit-rf reads amp.s2p back,
its angles are taken with the program's pi, it is renormalised to zd = 50 ohms and each
element is interpolated linearly at the sweep's frequencies (as the program does, data set
by data set); gain.dev the same way; the line as in the sweep's own cross-check; and the
three cascaded by scikit-rf. S21 and S11 must agree to 1e-9.

usage: analyze_device_crosscheck.py QUIB_PROGRAM DATA_FOLDER
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "crosscheck"))
import sweep_crosscheck as crosscheck  # noqa: E402  (numpy aliases, then scikit-rf)

import numpy as np  # noqa: E402
import skrf as rf  # noqa: E402

from analyze_crosscheck import read_csv  # noqa: E402

PI = 3.141592653
NEAR_ONE = 0.999999999998765
ZD = 50.0
FD_HZ = 2e9
TOLERANCE = 1e-9
AMP_MHZ = np.array([800.0, 1700.0, 2600.0, 3300.0, 4200.0])
GAIN = [(0.85, 0.9, 0.0), (2.5, 0.8, -30.0), (4.0, 0.6, -90.0)]  # GHz, magnitude, degrees


def write_devices(folder):
    rng = np.random.default_rng(7)
    s = 0.35 * (rng.normal(size=(len(AMP_MHZ), 2, 2)) + 1j * rng.normal(size=(len(AMP_MHZ), 2, 2)))
    frequency = rf.Frequency.from_f(AMP_MHZ, unit="mhz")
    rf.Network(frequency=frequency, s=s, z0=75.0, name="amp").write_touchstone(dir=folder, form="ma")
    with open(os.path.join(folder, "gain.dev"), "w", encoding="ascii") as f:
        f.write("f s21\n" + "".join("%g %g %g\n" % row for row in GAIN))


def interpolated(frequencies_ghz, data_ghz, s, sweep_ghz):
    """Each element of s (sets, n, n) linearly between the data sets, at the sweep points."""
    result = np.zeros((len(sweep_ghz),) + s.shape[1:], dtype=complex)
    for i in range(s.shape[1]):
        for j in range(s.shape[2]):
            result[:, i, j] = (np.interp(sweep_ghz, data_ghz, s[:, i, j].real)
                               + 1j * np.interp(sweep_ghz, data_ghz, s[:, i, j].imag))
    return rf.Network(frequency=frequencies_ghz, s=NEAR_ONE * result, z0=ZD)


def reference(folder, sweep_ghz):
    frequency = rf.Frequency.from_f(np.array(sweep_ghz) * 1e9, unit="hz")
    amp = rf.Network(os.path.join(folder, "amp.s2p"))
    with_program_pi = np.abs(amp.s) * np.exp(1j * np.angle(amp.s, deg=True) * PI / 180.0)
    amp = rf.Network(frequency=amp.frequency, s=with_program_pi, z0=amp.z0)
    amp.renormalize(ZD)
    amp_at_sweep = interpolated(frequency, amp.f / 1e9, amp.s, sweep_ghz)

    gain_s = np.zeros((len(GAIN), 2, 2), dtype=complex)
    gain_s[:, 1, 0] = [m * np.exp(1j * d * PI / 180.0) for _, m, d in GAIN]
    gain_at_sweep = interpolated(frequency, [f for f, _, _ in GAIN], gain_s, sweep_ghz)

    media = rf.media.DefinedGammaZ0(frequency, z0=ZD)
    line = crosscheck.line_network(media, FD_HZ, 35.0, 60.0, PI)
    return line ** amp_at_sweep ** gain_at_sweep


def main():
    if len(sys.argv) != 3:
        print("usage: analyze_device_crosscheck.py QUIB_PROGRAM DATA_FOLDER", file=sys.stderr)
        return 2
    program, data_folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(os.path.join(data_folder, "device_cascade.qib"), folder)
        write_devices(folder)
        run = subprocess.run([program, "--analyze", "device_cascade.qib", "--out", "result.csv"], cwd=folder,
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(f"FAIL: exit code {run.returncode}: {run.stdout.strip()} {run.stderr.strip()}")
            return 1
        x, got = read_csv(os.path.join(folder, "result.csv"))
        expected = reference(folder, x)
    grid = np.linspace(0.9, 3.95, 31)
    problems = []
    if len(x) != len(grid) or np.max(np.abs(x - grid)) > 1e-12:
        problems.append(f"x values {x[:3]}... are not the 31 points from 0.9 to 3.95")
    worst = 0.0
    for (i, j), values in got.items():
        difference = float(np.max(np.abs(values - expected.s[:, i - 1, j - 1])))
        worst = max(worst, difference)
        if difference > TOLERANCE:
            problems.append(f"S{i}{j} differs by {difference:.2e}")
    print(f"{'FAIL' if problems else 'ok  '} device_cascade.qib: {len(got)} parameters at {len(x)} points, "
          f"largest difference {worst:.2e}" + "".join(f"\n     {p}" for p in problems))
    return 1 if problems or len(got) != 2 else 0


if __name__ == "__main__":
    sys.exit(main())
