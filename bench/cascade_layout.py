#!/usr/bin/python3
"""Writes a design of N copies of the reference low-pass laid in cascade between the connectors.

The plot settings and parts are those of analyze_reference.qib, and so is the board but for its
type and size: on its Manhattan board every part is drawn one tenth of the side long, so N
copies do not fit; on a microstrip board of the same dielectric (er = 1) the lines are drawn at
their real lengths, 140 mm of board per copy, and the results are those of the reference's
ideal lines. The recorded layout keys are new: from connector 1, N times the filter's nine
sections with an open stub after sections 2, 4, 6 and 8, then connector 2. Seven copies make
91 parts, the size at which the reduction's cost per part is measured (sweep_bench and the
--analyze timings).

The same circuit is written as an ngspice deck when OUT_FILE ends in .sp, for the timings
beside ngspice (analyze_timing.sh): ideal lines of the same impedances and delays at fd = 2 GHz
between 50 ohm terminations, S21 = 2 V(out) and S11 = 2 V(in) - 1 for a source of 1 V behind
50 ohm, swept over POINTS points up to 4 GHz (ngspice's sweep cannot start at 0 Hz, so it
starts one step above), the values written to OUT_FILE with .out in place of .sp.

usage: cascade_layout.py COPIES OUT_FILE [POINTS]
"""

import os
import sys

REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "analyze_reference.qib")
KEY_NAMES = {205: "right", 200: "up", 208: "down"}
RIGHT, UP, DOWN = 205, 200, 208
FILTER = "abcabcabcabca"  # c is the stub, laid up and stepped back over


def layout_keys(copies):
    """The key log: (key code, node ordinal, name) from connector 1 to connector 2."""
    keys = [(33, 0, "shift-1")]
    current, next_node = 0, 2
    for part in FILTER * copies:
        keys.append((ord(part), current, part))
        if part == "c":
            keys += [(UP, next_node, "up"), (DOWN, current, "down")]
            next_node += 1
            continue
        keys.append((RIGHT, next_node, "right"))
        current, next_node = next_node, next_node + 1
    keys.append((ord("2"), current, "2"))
    return keys


LINES = {"a": (20.0, 30.0), "b": (120.0, 30.0), "c": (50.0, 45.0)}  # ohm, degrees at fd
FD_HZ = 2e9


def spice_deck(copies, points, values_file):
    """The ngspice deck of the same cascade; node n1 is connector 1, the last n node connector 2."""
    lines = [f"* {copies} copies of the reference low-pass in cascade (written by cascade_layout.py)",
             "Vs src 0 dc 0 ac 1", "Rs src n1 50"]
    node = 1
    for k, part in enumerate(FILTER * copies):
        z, degrees = LINES[part]
        delay = f"{degrees / 360.0 / FD_HZ:.12g}"
        if part == "c":
            lines.append(f"T{k} n{node} 0 s{k} 0 Z0={z:g} TD={delay}")
        else:
            lines.append(f"T{k} n{node} 0 n{node + 1} 0 Z0={z:g} TD={delay}")
            node += 1
    lines += [f"Rl n{node} 0 50", ".control", f"ac lin {points} {4e9 / points:.10g} 4e9",
              f"let s21 = 2*v(n{node})", "let s11 = 2*v(n1)-1",
              f"wrdata {values_file} real(s11) imag(s11) real(s21) imag(s21)", "quit", ".endc", ".end"]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) not in (3, 4) or not sys.argv[1].isdigit() or int(sys.argv[1]) < 1 or \
            (len(sys.argv) == 4 and not sys.argv[3].isdigit()):
        print("usage: cascade_layout.py COPIES OUT_FILE [POINTS]", file=sys.stderr)
        return 2
    copies, out = int(sys.argv[1]), sys.argv[2]
    if out.endswith(".sp"):
        points = int(sys.argv[3]) if len(sys.argv) == 4 else 1000
        with open(out, "w", encoding="ascii") as f:
            f.write(spice_deck(copies, points, os.path.basename(out)[:-3] + ".out"))
        return 0
    with open(REFERENCE, "rb") as f:
        text = f.read().decode("ascii")
    head = text[:text.index("\\c{ircuit}")]
    head = head.replace("\nt      2 ", "\nt      0 ").replace("\ns   100.000 mm", f"\ns   {140 * copies:.3f} mm")
    lines = [head + "\\c{ircuit}"] + [f"{code:4d} {node:3d}  {name}" for code, node, name in layout_keys(copies)]
    with open(out, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
