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

usage: cascade_layout.py COPIES OUT_FILE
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


def main():
    if len(sys.argv) != 3 or not sys.argv[1].isdigit() or int(sys.argv[1]) < 1:
        print("usage: cascade_layout.py COPIES OUT_FILE", file=sys.stderr)
        return 2
    copies, out = int(sys.argv[1]), sys.argv[2]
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
