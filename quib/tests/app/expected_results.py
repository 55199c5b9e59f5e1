#!/usr/bin/python3
"""Every test and example design analysed again, compared byte for byte with its expected file.

Seventeen significant digits read back to the same double, so equal text means equal bits:
a change to the reduction, the models or the formatting that moves any result by one unit in
the last place fails here. A deliberate change of results writes the files again with
--write (in its own commit, so that the difference can be read).

Each case runs `quib --analyze` in a fresh folder holding a copy of the design and the device
files it names; the last case is the in-process sweep of the cross-check circuit table.

usage: expected_results.py [--write] QUIB_PROGRAM SWEEP_RESULTS_DUMP
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
EXPECTED = os.path.join(HERE, "expected")

# Fixed device data for device_cascade.qib: a two-port referred to 75 ohms in MHz and a
# template file with S21 alone (the scikit-rf cross-check writes random ones of its own).
DEVICE_FILES = {
    "amp.s2p": "! two-port for the expected results\n# MHz S MA R 75\n"
               "800 0.31 -20.5 0.72 131 0.05 48 0.44 -36\n"
               "1700 0.27 -61 0.69 97.25 0.061 33 0.39 -70.5\n"
               "2600 0.22 -103 0.6 64 0.07 19 0.33 -111\n"
               "3300 0.19 -140.125 0.52 37 0.074 7.5 0.3 -147\n"
               "4200 0.17 171 0.43 5 0.08 -8 0.28 165\n",
    "gain.dev": "f s21\n0.85 0.9 0\n2.5 0.8 -30\n4 0.6 -90\n",
}

DATA = "quib/tests/app/data"
REFERENCE = "bench/analyze_reference.qib"

# (expected file, design, extra arguments, with the device files). The output format follows
# the expected file's extension; parameter choices vary which connectors are trimmed.
CASES = [
    ("reference.csv", REFERENCE, ["--points", "201"], False),
    ("reference_all.csv", REFERENCE, ["--points", "201", "--all"], False),
    ("reference.s2p", REFERENCE, ["--points", "201"], False),
    ("cascade_7.csv", "bench/cascade_7.qib", ["--points", "101", "--all"], False),
    ("branch_coupler.csv", f"{DATA}/branch_coupler.qib", [], False),
    ("branch_coupler.s4p", f"{DATA}/branch_coupler.qib", [], False),
    ("branch_coupler_s32_s14.csv", f"{DATA}/branch_coupler.qib", ["--params", "S32,S14"], False),
    ("coupled_pair.csv", f"{DATA}/coupled_pair.qib", [], False),
    ("coupled_pair_all.csv", f"{DATA}/coupled_pair.qib", ["--all"], False),
    ("example.csv", "quib/data/example.qib", [], False),
    ("example_all.csv", "quib/data/example.qib", ["--all"], False),
    ("device_cascade.csv", f"{DATA}/device_cascade.qib", [], True),
    ("device_cascade_all.csv", f"{DATA}/device_cascade.qib", ["--all"], True),
    ("half_joined_all.csv", f"{DATA}/half_joined.qib", ["--all"], False),
    ("lossy_qlines.csv", f"{DATA}/lossy_qlines.qib", [], False),
    ("lossy_qlines_all.csv", f"{DATA}/lossy_qlines.qib", ["--all"], False),
    ("lumped_series_shunt.csv", f"{DATA}/lumped_series_shunt.qib", [], False),
    ("lumped_series_shunt_all.csv", f"{DATA}/lumped_series_shunt.qib", ["--all"], False),
    ("stub_filter.csv", f"{DATA}/stub_filter.qib", [], False),
    ("stub_filter_all.csv", f"{DATA}/stub_filter.qib", ["--all"], False),
    ("stub_filter_s21.csv", f"{DATA}/stub_filter.qib", ["--params", "S21"], False),
    ("stub_filter_s12_s22.csv", f"{DATA}/stub_filter.qib", ["--params", "S12,S22"], False),
    ("swept_capacitance.csv", f"{DATA}/swept_capacitance.qib", [], False),
    ("swept_capacitance_all.csv", f"{DATA}/swept_capacitance.qib", ["--all"], False),
    ("swept_impedance.csv", f"{DATA}/swept_impedance.qib", [], False),
    ("swept_impedance_all.csv", f"{DATA}/swept_impedance.qib", ["--all"], False),
    ("swept_turns_ratio.csv", f"{DATA}/swept_turns_ratio.qib", [], False),
    ("swept_turns_ratio_all.csv", f"{DATA}/swept_turns_ratio.qib", ["--all"], False),
    ("through_line_all.csv", f"{DATA}/through_line.qib", ["--all"], False),
    ("transformer_attenuator.csv", f"{DATA}/transformer_attenuator.qib", [], False),
    ("transformer_attenuator_all.csv", f"{DATA}/transformer_attenuator.qib", ["--all"], False),
]
DUMP_EXPECTED = "crosscheck_circuits.json"


def analysed(program, design, arguments, devices, output_name):
    """The bytes the program writes for the case, or an error text."""
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(os.path.join(ROOT, design), folder)
        # Designs without a board section take the setup file's, as they do in the data folder.
        setup = os.path.join(os.path.dirname(os.path.join(ROOT, design)), "setup.qib")
        if os.path.exists(setup):
            shutil.copy(setup, folder)
        if devices:
            for name, text in DEVICE_FILES.items():
                with open(os.path.join(folder, name), "w", encoding="ascii") as f:
                    f.write(text)
        run = subprocess.run([program, "--analyze", os.path.basename(design), "--out", output_name] + arguments,
                             cwd=folder, capture_output=True)
        if run.returncode != 0:
            return None, refusal(run)
        with open(os.path.join(folder, output_name), "rb") as f:
            return f.read(), None


def refusal(run):
    return f"exit code {run.returncode}: {run.stderr.decode(errors='replace').strip()}"


def dumped(dump_program):
    run = subprocess.run([dump_program], capture_output=True)
    return (run.stdout, None) if run.returncode == 0 else (None, refusal(run))


def first_difference(got, expected):
    got_lines, expected_lines = got.splitlines(), expected.splitlines()
    for n, (a, b) in enumerate(zip(got_lines, expected_lines), start=1):
        if a != b:
            return f"line {n}: got {a[:160]!r}, expected {b[:160]!r}"
    return f"{len(got_lines)} lines, expected {len(expected_lines)}"


def main():
    arguments = sys.argv[1:]
    write = arguments[:1] == ["--write"]
    if write:
        arguments = arguments[1:]
    if len(arguments) != 2:
        print("usage: expected_results.py [--write] QUIB_PROGRAM SWEEP_RESULTS_DUMP", file=sys.stderr)
        return 2
    program, dump_program = (os.path.abspath(a) for a in arguments)
    runs = [(name, lambda d=design, a=args, v=devices, n=name: analysed(program, d, a, v, n))
            for name, design, args, devices in CASES]
    runs.append((DUMP_EXPECTED, lambda: dumped(dump_program)))
    failures = 0
    for name, run in runs:
        got, error = run()
        path = os.path.join(EXPECTED, name)
        if error is None and write:
            os.makedirs(EXPECTED, exist_ok=True)
            with open(path, "wb") as f:
                f.write(got)
            print(f"wrote {name}")
            continue
        if error is None:
            if not os.path.exists(path):
                error = "no expected file (write it with --write)"
            else:
                with open(path, "rb") as f:
                    expected = f.read()
                if got != expected:
                    error = "differs: " + first_difference(got.decode(errors="replace"),
                                                           expected.decode(errors="replace"))
        print(f"{'FAIL' if error else 'ok  '} {name}" + (f": {error}" if error else ""))
        failures += error is not None
    print(f"{len(runs) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
